/*
 * Plays the game through a simulated finger and checks what the board's finger hinge picks up,
 * carries and lets go. Tests share one rhythm: pointerTo places the finger, a frame runs, press
 * takes what lies there, dragTo moves it and release ends it. The outcome is read from three
 * places that have to agree: the board's pressedInst, the object connected to the hinge and the
 * part's own press flag. HandOver builds on Grab to carry firearms into a stickman, while
 * FingerReach uses a world of its own with plain bars to measure how far a press reaches.
 */
#include <gtest/gtest.h>

#include "host/physics/Collider.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/Rigidbody.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/stickPress.h"
#include "tests/support/GameFixture.h"

namespace {

using game_test::GameWorld;

class Grab : public ::testing::Test {
 protected:
  // The lookups come after 30 frames, so they find the stickman already in the running world. Both
  // results are raw pointers, so a test that destroys him must not follow them afterwards.
  void SetUp() override {
    g.frames(30);
    man = g.find("Stick(Clone)");
    torso = stickman::part(man, stickman::kTorso);
  }
  host::HingeJoint& fingerHinge() { return *g.board().mouseHinge->get<host::HingeJoint>(); }
  host::Vec2 at(host::Object* o) { return o->position().xy(); }

  GameWorld g;
  host::Object* man = nullptr;
  host::Object* torso = nullptr;
};

TEST_F(Grab, PressHooksTheTouchedBodyDragMovesItReleaseThrowsIt) {
  host::Vec2 grip = at(torso) + host::Vec2{0.08f, 0.1f};  // beside the arm that hangs over it
  g.pointerTo(grip);
  g.frames(1);
  g.press(grip);
  EXPECT_EQ(g.board().pressedInst.get(), torso);
  EXPECT_TRUE(torso->get<stickPress>()->press);
  EXPECT_EQ(fingerHinge().connectedObject(), torso);
  g.dragTo(grip + host::Vec2{0, 3}, 30);
  g.frames(20);
  // The grip lies 0.1 above the torso's centre and has gone up by 3, so the centre should end 0.1
  // below the finger. The wide tolerance leaves room for swinging.
  EXPECT_NEAR(at(torso).y, grip.y + 3 - 0.1f, 0.35f) << "it hangs where it was touched";
  // 4 units in 4 steps is 1 unit a step, ten times the pace of the lift, which took 30 steps for 3
  // units. The release follows with no frame between, so the speed is not lost.
  g.dragTo(grip + host::Vec2{4, 3}, 4);  // a quick flick to the right
  g.release();
  EXPECT_EQ(g.board().pressedInst.get(), nullptr);
  EXPECT_EQ(fingerHinge().connectedObject(), nullptr);
  EXPECT_FALSE(torso->get<stickPress>()->press);
  EXPECT_GT(torso->get<host::Rigidbody>()->velocity().x, 10) << "let go while moving, it flies";
  EXPECT_TRUE(g.stickOf(man).joint) << "a flick does not tear the body";
}

TEST_F(Grab, NothingIsTakenWhileTheItemListIsShown) {
  g.board().invList->setActive(true);
  // Nothing of the list lies under this point.
  host::Vec2 grip = at(torso);
  // The list is hidden while the finger is placed and shown again just before the press, so the
  // press itself is what meets the open list.
  g.board().invList->setActive(false);
  g.pointerTo(grip);
  g.frames(1);
  g.board().invList->setActive(true);
  // This button serves as a witness: an accepted press hides it, so finding it still shown proves
  // that the press was ignored as a whole.
  g.board().gunButton->setActive(true);
  g.press(grip);
  EXPECT_EQ(g.board().pressedInst.get(), nullptr);
  EXPECT_EQ(fingerHinge().connectedObject(), nullptr);
  EXPECT_TRUE(g.board().gunButton->activeSelf()) << "no press, so no button change";
}

TEST_F(Grab, EveryPressHidesTheActionButtons) {
  display& d = g.board();
  const host::Ref<host::Object>* buttons[] = {&d.detonateButton,  &d.detonate2Button, &d.autoButton,
                                              &d.magnetButton,    &d.lampButton,      &d.tenkButton,
                                              &d.minobacacButton, &d.gunButton};
  // They are all shown first, since a button that was hidden from the start would pass the check
  // below without the press doing anything.
  for (auto* b : buttons) (*b)->setActive(true);
  g.pointerTo(at(torso));
  g.frames(1);
  g.press(at(torso));
  for (auto* b : buttons) EXPECT_FALSE((*b)->activeSelf()) << (*b)->name();
}

TEST_F(Grab, TheAnchorStopsAtTheEdgesOfThePlayArea) {
  struct Case {
    host::Vec2 pointer, expected;
  };
  // Together the cases give an x range from -25.18 to 25 and a y range from -5.7 to 17.76. The
  // second goes past two edges at once, and the others leave one coordinate inside, where it must
  // come through unchanged.
  const Case cases[] = {{{-40, 0}, {-25.18f, 0}}, {{40, 30}, {25, 17.76f}}, {{0, -9}, {0, -5.7f}}};
  for (const Case& c : cases) {
    // The camera is centred on the target first, so that a point far outside the play area can
    // still be pointed at.
    g.camera().object().setLocalPosition({c.pointer.x, c.pointer.y, -10});
    g.pointerTo(c.pointer);
    g.frames(60);
    host::Vec2 anchor = g.board().mouseHinge->position().xy();
    EXPECT_NEAR(anchor.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(anchor.y, c.expected.y, 1e-3f);
  }
}

TEST_F(Grab, DestroyingAPartTakesItsStickmanWithIt) {
  // The Ref turns null once its object is gone, which the raw man pointer cannot show.
  host::Ref<host::Object> root(man);
  EXPECT_EQ(torso->get<stickPress>()->father.get(), man);
  g.world.destroy(stickman::part(man, stickman::kUpperLeg));
  g.frames(1);
  EXPECT_TRUE(root == nullptr);
}

// Firearm hand-over: dragging a firearm into a stickman puts it in the stickman's hand.
class HandOver : public Grab {
 protected:
  // Returns null when there is no such template, which callers turn into a test failure. They keep
  // the result in a Ref, because a hand-over destroys the gun.
  host::Object* spawnGun(const char* name, host::Vec2 where) {
    host::Object* tmpl = g.find(name);
    if (!tmpl) return nullptr;
    host::Object* gun = g.world.instantiate(tmpl, {where.x, where.y, 0}, 0);
    gun->setActive(true);
    return gun;
  }
  // Grabs the gun where it lies and carries it into a part of the stickman.
  void carryInto(host::Object* gun, host::Object* part) {
    // The finger is still down on return, so a caller that wants another grab has to release
    // first. The gun may no longer exist by then.
    host::Vec2 grip = at(gun);
    g.pointerTo(grip);
    g.frames(1);
    g.press(grip);
    g.dragTo(at(part), 30);
    g.frames(10);
  }
  void carryIntoTorso(host::Object* gun) { carryInto(gun, torso); }
  // The kind matches the digit in the template's name: puska3 shows piece 3.
  host::Object* piece(int kind) { return stickman::firearmPiece(man, kind); }
};

TEST_F(HandOver, AHeldFirearmGoesIntoTheHand) {
  host::Ref<host::Object> gun(spawnGun("puska3", at(torso) + host::Vec2{0, 2.5f}));
  ASSERT_TRUE(gun != nullptr) << "no firearm template";
  g.frames(1);
  carryIntoTorso(gun.get());
  EXPECT_TRUE(gun == nullptr);
  EXPECT_TRUE(g.stickOf(man).puskaActive);
  EXPECT_TRUE(piece(3)->activeSelf());
  EXPECT_FALSE(piece(1)->activeSelf());
  // The hand-over itself ends the drag; no release has been sent.
  EXPECT_EQ(g.board().pressedInst.get(), nullptr);
}

TEST_F(HandOver, AnyPartTakesIt) {
  // From the side, so that the gun meets this part first.
  using namespace stickman;
  for (Part p : {kHead, kUpperArm, kUpperLeg, kLowerLeg}) {
    host::Object* target = part(man, p);
    host::Ref<host::Object> gun(spawnGun("puska1", at(target) + host::Vec2{1.5f, 0}));
    ASSERT_TRUE(gun != nullptr) << "no firearm template";
    g.frames(1);
    carryInto(gun.get(), target);
    EXPECT_TRUE(gun == nullptr) << target->name();
    EXPECT_TRUE(piece(1)->activeSelf()) << target->name();
    // Empties the hand for the next round. With the flag left set, the next gun would be refused
    // and the loop would fail from its second part on.
    g.stickOf(man).puskaActive = false;
    piece(1)->setActive(false);
    g.release();
  }
}

TEST_F(HandOver, NotTakenWhenNotHeldOrTheHandIsFull) {
  host::Ref<host::Object> dropped(spawnGun("puska1", at(torso) + host::Vec2{0.1f, 1.2f}));
  ASSERT_TRUE(dropped != nullptr) << "no firearm template";
  g.frames(60);  // it falls onto the stickman without a finger
  EXPECT_TRUE(dropped != nullptr);
  EXPECT_FALSE(g.stickOf(man).puskaActive);

  g.world.destroy(dropped.get());
  // Only the flag is set and no piece is shown, so the flag alone must make him refuse the gun.
  g.stickOf(man).puskaActive = true;
  host::Ref<host::Object> gun(spawnGun("puska2", at(torso) + host::Vec2{0, 2.5f}));
  g.frames(1);
  carryIntoTorso(gun.get());
  EXPECT_TRUE(gun != nullptr) << "a stickman holds one firearm at a time";
  EXPECT_FALSE(piece(2)->activeSelf());
}

// A fingertip, not a mouse pointer: a press that misses a thin body by a little still takes it.
// Three upright bars 0.1 wide and 1 high hang in the sky between the stickmen: two close
// together, one a trigger area.
struct ReachCase {
  const char* name;
  host::Vec2 press;
  // The reach grows with this size: a press 0.4 from bar A's edge misses at 5 and takes the bar at
  // 10.
  float cameraSize;
  const char* taken;  ///< the bar that ends up on the finger, or none
  host::Vec2 heldAt;  ///< where on it the finger holds it
};

// GoogleTest prints the parameter through this in failure messages.
std::ostream& operator<<(std::ostream& os, const ReachCase& c) { return os << c.name; }

class FingerReach : public ::testing::TestWithParam<ReachCase> {
 protected:
  // Without gravity the bar stays centred at y 1.5 and spans 1 to 2, which is why a press at y 2.2
  // is held at y 2.
  host::Object* bar(const char* name, float x, bool trigger) {
    host::Object* o = g.world.create(name);
    o->setLocalPosition({x, 1.5f, 0});
    o->add<host::Rigidbody>()->gravityScale = 0;
    auto* shape = o->add<host::Collider>();
    shape->size = {0.1f, 1};
    shape->isTrigger = trigger;
    o->add<stickPress>();
    return o;
  }
  GameWorld g;
};

// With two bars in reach the closer edge wins: a press at x 0.3 is 0.25 from bar A and 0.15 from
// bar B, so B is taken. A press inside a bar keeps its own point, and one beside it is moved to
// the nearest point on the edge.
TEST_P(FingerReach, ThePressTakesTheNearestBodyInReach) {
  const ReachCase& c = GetParam();
  bar("barA", 0, false);
  bar("barB", 0.5f, false);
  bar("area", -1.5f, true);
  g.camera().orthographicSize = c.cameraSize;
  g.frames(2);
  g.pointerTo(c.press);
  g.frames(1);
  g.press(c.press);
  host::HingeJoint& hinge = *g.board().mouseHinge->get<host::HingeJoint>();
  host::Object* held = hinge.connectedObject();
  if (!c.taken) {
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(g.board().pressedInst.get(), nullptr);
    return;
  }
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->name(), c.taken);
  EXPECT_EQ(g.board().pressedInst.get(), held);
  // The anchor is stored in the held body's own coordinates, so it is turned back into a world
  // point before comparing.
  host::Vec2 hold = held->transformPoint(hinge.connectedAnchor);
  EXPECT_NEAR(hold.x, c.heldAt.x, 0.02f);
  EXPECT_NEAR(hold.y, c.heldAt.y, 0.02f);
}

// At size 5 the reach is 0.3 units; bar A's edges are at x ±0.05, bar B's at 0.45 and 0.55,
// the area's at −1.55 and −1.45.
INSTANTIATE_TEST_SUITE_P(
    Presses, FingerReach,
    ::testing::Values(ReachCase{"exactHit", {0.02f, 1.7f}, 5, "barA", {0.02f, 1.7f}},
                      ReachCase{"nearMiss", {-0.25f, 1.5f}, 5, "barA", {-0.05f, 1.5f}},
                      ReachCase{"pastTheEnd", {0, 2.2f}, 5, "barA", {0, 2}},
                      ReachCase{"outOfReach", {-0.45f, 1.5f}, 5, nullptr, {}},
                      ReachCase{"nearestOfTwo", {0.3f, 1.5f}, 5, "barB", {0.45f, 1.5f}},
                      ReachCase{"exactBeatsNearer", {0.54f, 1.5f}, 5, "barB", {0.54f, 1.5f}},
                      ReachCase{"triggerNeverTaken", {-1.3f, 1.5f}, 5, nullptr, {}},
                      ReachCase{
                          "zoomedOutReachesFurther", {-0.45f, 1.5f}, 10, "barA", {-0.05f, 1.5f}}),
    [](const ::testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.name); });

}  // namespace
