// The washing machine swallows the stickman the finger drags and throws out a fresh, limp copy
// of its kind; the carousel flings stickmen and hand weapons.

#include <cmath>

#include "host/physics/HingeJoint.h"
#include "host/ui/Image.h"
#include "machines/vrteska.h"
#include "machines/wash.h"
#include "stickmen/StickmanKinds.h"
#include "stickmen/SwallowAndEject.h"
#include "tests/support/GameItems.h"

namespace {

using game_test::GameItems;
using host::Vec2;

// Tests the washing machine and the carousel, mostly by calling their collision handlers with a
// made-up contact. What goes into the washing machine is decided by the board's pressedInst and
// the press flags, not by what touched it, so drag() sets both and touchMachine() reports a
// contact with the ground. A swallowed stickman is destroyed, and the machine keeps the kind to
// copy in stickCopy until washGo drops and the copy is thrown out. The carousel's handler goes by
// what is hit: stickmen and guns are flung, other things are left alone.
class WashingMachine : public GameItems {
 protected:
  void SetUp() override {
    GameItems::SetUp();
    machine = place("wash1", {8, -3.3f});
    washer = machine->get<wash>();
    g.frames(30);
  }
  /// The finger takes a part and starts dragging: what a press does.
  void drag(host::Object* part) {
    part->get<stickPress>()->press = true;
    g.board().pressedInst = part;
  }
  void touchMachine() { washer->onCollisionEnter(contactWith(g.find("Ground"), {8, -4})); }
  host::Object* newest(const std::string& name) {
    host::Object* found = nullptr;
    // There is no early exit: the last match in the world's list wins, which is the newest as long
    // as new objects are added at the end.
    for (auto& o : g.world.objects())
      if (o && !o->isDestroyed() && o->name() == name) found = o.get();
    return found;
  }

  host::Object* machine = nullptr;
  wash* washer = nullptr;
};

TEST_F(WashingMachine, SwallowsTheDraggedStickmanAndEjectsAFreshLimpCopy) {
  stick& s = standing("Stick3(Clone)");
  // What he was copied from, kept because he himself is destroyed below; both the machine's
  // stickCopy and the new stickman's myCopy must point to it.
  host::Object* kind = s.myCopy.get();
  // A zombie's skin and lost health make him differ from a fresh one, so any state carried over
  // into the copy would show.
  s.changeZombie2();
  s.minusHealth(4);
  host::Object* hand = partOf(s, stickman::kLowerArm);
  drag(hand);
  int registered = static_cast<int>(g.board().globalList.size());

  touchMachine();  // by the ground, not by the stickman: it is the dragged one that goes in
  EXPECT_TRUE(washer->washGo);
  EXPECT_EQ(washer->stickCopy.get(), kind);
  EXPECT_EQ(g.board().pressedInst, nullptr);
  EXPECT_FALSE(hand->get<stickPress>()->press);
  EXPECT_EQ(machine->get<host::AudioSource>()->clip, g.world.assets().clip("wash"));
  EXPECT_EQ(machine->child(0)->localScale().x, 1);
  // The destroyed stickman leaves the world by the next frame, so he is counted after it.
  g.frames(1);
  EXPECT_EQ(living("Stick3(Clone)"), 0);

  touchMachine();  // while washing: nothing more goes in
  // Starts at 1 for the frame already run since the swallowing. The limit of 200 ends the loop if
  // the machine never finishes.
  int frames = 1;
  while (washer->washGo && frames < 200) {
    g.frames(1);
    ++frames;
  }
  // 120 frames make exactly 2 s, which is not yet more than 2 s, so the copy comes on frame 121.
  EXPECT_EQ(frames, 121) << "the first frame after more than 2 s of 1/60 s frames";
  ASSERT_EQ(living("Stick3(Clone)"), 1);
  host::Object* copy = newest("Stick3(Clone)");
  Vec2 above = machine->position().xy() + Vec2{0, wash::kEjectLift};
  EXPECT_NEAR(copy->position().x, above.x, 1e-3f);
  EXPECT_NEAR(copy->position().y, above.y, 1e-3f);
  stick& fresh = g.stickOf(copy);
  EXPECT_FALSE(washer->washGo);
  // The first child is mirrored when the wash ends: its x scale is 1 while washing and -1
  // afterwards.
  EXPECT_EQ(machine->child(0)->localScale().x, -1);
  EXPECT_EQ(fresh.myCopy.get(), kind);
  EXPECT_FALSE(fresh.stay);
  EXPECT_EQ(fresh.health, 0);
  EXPECT_EQ(fresh.stickSkin, 0);
  EXPECT_TRUE(fresh.joint);
  EXPECT_TRUE(cried(fresh));
  // The count was taken with the original in the list, and the copy makes it one more: swallowing
  // does not take the original's entry out.
  EXPECT_EQ(g.board().globalList.size(), registered + 1u);
  EXPECT_EQ(g.board().globalList.back().get(), copy);

  auto* neck = partOf(fresh, stickman::kHead)->get<host::HingeJoint>();
  // An infinite break force means that no load can tear the hinge; a finite one comes back once
  // kLaunchGrace is over.
  EXPECT_TRUE(std::isinf(neck->breakForce())) << "held together through the launch";
  g.seconds(stickman::kLaunchGrace + 0.1f);
  EXPECT_TRUE(fresh.joint) << "the launch does not tear it";
  EXPECT_FALSE(std::isinf(neck->breakForce())) << "then it tears like any other";
  EXPECT_EQ(living("Stick3(Clone)"), 1);
}
TEST_F(WashingMachine, SwallowsNothingWhenItIsDraggedOrNoStickmanIs) {
  touchMachine();  // nothing dragged
  EXPECT_FALSE(washer->washGo);

  host::Object* gun = place("puska1", {3, 2}, /*held=*/true);
  g.board().pressedInst = gun;
  touchMachine();  // an item that is not a stickman
  EXPECT_FALSE(washer->washGo);
  EXPECT_EQ(g.board().pressedInst.get(), gun);

  stick& s = standing("Stick3(Clone)");
  drag(partOf(s, stickman::kTorso));
  // He is dragged as in the swallowing test, so the machine's own press flag is all that stops it.
  machine->get<stickPress>()->press = true;  // the machine itself is dragged
  touchMachine();
  EXPECT_FALSE(washer->washGo);
  // A swallowed stickman would be gone after this frame; without it the count could still include
  // him.
  g.frames(1);
  EXPECT_EQ(living("Stick3(Clone)"), 1);
}

// Through the physics: the finger drags a stickman by its torso into the machine.
TEST_F(WashingMachine, StickmanDraggedIntoItIsSwallowed) {
  host::Object* torso = partOf(standing("Stick3(Clone)"), stickman::kTorso);
  g.pointerTo(torso->position().xy());
  g.frames(1);
  g.press(torso->position().xy());
  // First to a point above the machine, then down into it, so that the contact comes from the
  // physics and not from touchMachine().
  g.dragTo({7, -1}, 10);
  g.dragTo({8, -2.5f}, 10);
  EXPECT_TRUE(washer->washGo);
  EXPECT_EQ(living("Stick3(Clone)"), 0);
  EXPECT_EQ(g.board().pressedInst, nullptr);
}

TEST_F(GameItems, EveryMachineHasItsSlotWithAPicture) {
  for (const char* name : {"cirkular1", "kosacica1", "wash1", "vrteska1"}) {
    host::Object* slot = g.find(std::string("slot:") + name);
    ASSERT_NE(slot, nullptr) << name;
    host::Object* icon = slot->findChild("icon");
    // Checked before the icon is used, so a missing picture fails by name instead of crashing.
    ASSERT_NE(icon, nullptr) << name;
    EXPECT_NE(icon->get<host::Image>()->sprite, nullptr) << name;
    EXPECT_NE(g.find(std::string("list:") + name), nullptr) << name;
  }
}

class Carousel : public GameItems {
 protected:
  void SetUp() override {
    GameItems::SetUp();
    carousel = place("vrteska1", {-6, -2});
    rotor = carousel->findChild("rotor");
    // The handler under test sits on the turning rotor, not on the carousel's root object.
    arms = rotor->get<vrteska>();
  }
  void hit(host::Object* other) { arms->onCollisionEnter(contactWith(other, {-6, -1})); }
  /// A free, heavy body with this tag: heavy enough that one step's push shows as a speed.
  host::Object* heavy(const char* tag, host::Vec2 at) {
    host::Object* o = g.world.create(tag);
    o->setTag(tag);
    o->setLocalPosition({at.x, at.y, 0});
    auto* body = o->add<host::Rigidbody>();
    body->gravityScale = 0;
    body->mass = 1000;
    o->add<host::Collider>()->size = {0.1f, 0.1f};
    // Woken only after the tag, the mass and the collider are in place.
    g.world.awaken(o);
    return o;
  }
  // Takes the size of the speed only, so a fling to either side passes.
  float speedAfterAStep(host::Object* o) {
    g.world.step(0.02f);
    return std::abs(o->get<host::Rigidbody>()->velocity().x);
  }
  bool sounded() {
    auto* sound = arms->aSource.get();
    return sound->isPlaying() && sound->clip == g.world.assets().clip("carousel");
  }

  host::Object* carousel = nullptr;
  host::Object* rotor = nullptr;
  vrteska* arms = nullptr;
};

TEST_F(Carousel, TurnsOnItsMotorisedHingeAndStaysUpright) {
  // The first second lets the motor bring the rotor up to speed; the turn is measured over the
  // next one.
  g.seconds(1);
  float before = rotor->rotation();
  g.seconds(1);
  EXPECT_NEAR(host::deltaAngle(before, rotor->rotation()), -120, 15);
  EXPECT_NEAR(carousel->findChild("stand")->rotation(), 0, 2);
}

TEST_F(Carousel, FlingsAStickmanFiveTimesHarderThanAGun) {
  host::Object* torso = heavy("telo1", {0, 5});
  hit(torso);
  EXPECT_NEAR(speedAfterAStep(torso), vrteska::kStickmanFling * 0.02f / 1000, 0.01f);
  EXPECT_TRUE(sounded());
  // Silenced between the hits, or the next sounded() could be hearing the sound of the one before.
  arms->aSource->stop();

  host::Object* gun = heavy("gun", {3, 5});
  hit(gun);
  EXPECT_NEAR(speedAfterAStep(gun), vrteska::kItemFling * 0.02f / 1000, 0.01f);
  EXPECT_TRUE(sounded());
  arms->aSource->stop();

  host::Object* other = heavy("Untagged", {6, 5});
  hit(other);
  // No force at all may reach it, and gravity is off, so the speed is exactly 0.
  EXPECT_EQ(speedAfterAStep(other), 0);
  EXPECT_FALSE(sounded());
}

TEST_F(Carousel, FellsAStandingStickmanAndMakesADeadOneCryAgain) {
  stick& s = standing("Stick(Clone)");
  hit(partOf(s, stickman::kHead));
  EXPECT_FALSE(s.stay);
  EXPECT_TRUE(cried(s));
  s.health = -3;  // felled again, it would be set to 0
  // Ends the first cry, so that the next check can only hear a second one.
  s.object().get<host::AudioSource>()->stop();
  hit(partOf(s, stickman::kTorso));
  EXPECT_TRUE(cried(s));
  EXPECT_EQ(s.health, -3);
}

}  // namespace
