// The alien's walk, turns, calls and blows, and the saucer's abduction and drop.

#include "host/audio/AudioBackend.h"
#include "host/render/Animator.h"
#include "machines/Alien.h"
#include "machines/AlienBrod.h"
#include "scene/Playfield.h"
#include "stickmen/stickPress.h"
#include "tests/support/machines_fixture.h"

namespace game_test {
namespace {

using namespace stickman;

// The trigger handler is called by hand with chosen parts, and no frame runs between the calls, so
// each loss of health belongs to one known entry.
TEST_F(MachinesWorld, AlienHurtsStandingStickmenFourAPartWithACry) {
  auto* alien = spawn("alien1", {-12, -3.5f})->get<Alien>();
  stick& man = standing();
  alien->onTriggerEnter(collider(man, kLowerLeg));
  EXPECT_EQ(man.health, 6);
  EXPECT_TRUE(cried(man));
  alien->onTriggerEnter(collider(man, kTorso));
  EXPECT_EQ(man.health, 2) << "each part entering costs 4";
  // Two points are left and a blow costs 4, so this one brings him down.
  alien->onTriggerEnter(collider(man, kHead));
  EXPECT_FALSE(man.stay);
  // The health is remembered and not assumed, because the test does not fix what value the last
  // blow leaves.
  int health = man.health;
  alien->onTriggerEnter(collider(man, kHead));
  EXPECT_EQ(man.health, health) << "a fallen stickman is left alone";
}

TEST_F(MachinesWorld, AlienTakesTurnsWalkingAndStandingInWholeSeconds) {
  host::Object* o = spawn("alien1", {0, -3.5f});
  auto* alien = o->get<Alien>();
  auto* animator = o->get<host::Animator>();
  auto* body = o->get<host::Rigidbody>();
  bool walking = alien->walk;
  // The first phase is timed from here, right after the spawn; later ones from the frame in which
  // the change was seen.
  float changedAt = g.world.time().time;
  int changes = 0;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    g.frames(1);
    if (alien->walk != walking) {
      float now = g.world.time().time;
      float phase = now - changedAt;
      // Changes are noticed once a frame, so a time can be off by up to 1/60 s, about 0.017. The
      // 0.02 covers that at both ends of the range from 2 to 9 seconds.
      EXPECT_GE(phase, 2 - 0.02f) << "change " << changes;
      EXPECT_LE(phase, 9 + 0.02f) << "change " << changes;
      EXPECT_NEAR(phase, std::round(phase), 0.02f) << "whole seconds";
      EXPECT_EQ(animator->currentState(), alien->walk ? "walk" : "stay");
      // The sign of `side` mirrors the alien, so the picture has to face the way he will walk.
      EXPECT_FLOAT_EQ(o->localScale().x, alien->scale * alien->side);
      walking = alien->walk;
      changedAt = now;
      ++changes;
    } else if (walking && frame % 30 == 0) {
      // Sampled on every 30th frame, and not on a frame that saw a change, which takes the branch
      // above.
      EXPECT_NEAR(body->velocity().x, alien->side * Alien::kWalkSpeed, 1e-3f);
    }
  }
  // Even if each phase lasted the full 9 seconds, changes at 9, 18, 27 and 36 would fit into the
  // 40.
  EXPECT_GE(changes, 4);
}

TEST_F(MachinesWorld, AlienCallsEverySevenToThirteenSeconds) {
  host::Object* o = spawn("alien1", {0, -3.5f});
  auto* call = o->get<host::AudioSource>();
  bool was = false;
  int calls = 0;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    g.frames(1);
    // The sound clock is moved by hand along with the frames, so that a call can run out and the
    // next one be told apart from it.
    g.world.audio().advance(game_test::kFrame);
    bool now = call->isPlaying();
    // Counts the moment a call begins; one that sounds for many frames counts once.
    if (now && !was) ++calls;
    was = now;
  }
  EXPECT_GE(calls, 3);  // 40 s: at least 40 / 13, at most 40 / 7
  EXPECT_LE(calls, 5);
}

class Saucer : public MachinesWorld {
 protected:
  void SetUp() override {
    MachinesWorld::SetUp();
    o = spawn("alienBrod1", {10, scene::kGroundTop + 0.3f});
    ufo = o->get<AlienBrod>();
    ufo->r = 1;
    g.frames(10);
  }
  // Takes the starter nearest the saucer by the torso and carries it in, up to the frame it is
  // taken.
  host::Ref<host::Object> dragStarterIn() {
    // A Ref reads as null once its object is destroyed, which lets the tests see that the man was
    // taken. A plain pointer would be left dangling.
    host::Ref<host::Object> man(g.find("Stick3(Clone)"));
    host::Vec2 from = part(man, kTorso)->position().xy();
    host::Vec2 to = o->position().xy() + host::Vec2{0, 0.6f};
    g.pointerTo(from);
    g.frames(1);
    g.press(from);
    // The pointer reaches the saucer at step 40, halfway at step 20, and then waits there up to
    // step 70 for the body to catch up. The loop can also end without a catch, so callers check
    // playerIn themselves.
    for (int i = 1; i <= 70 && !ufo->playerIn; ++i) {
      g.pointerTo(from + (to - from) * std::min(i / 40.0f, 1.0f));
      g.frames(1);
    }
    return man;
  }
  // Fills in just the object and its collider, enough to call onCollisionEnter directly without
  // arranging a real contact.
  host::Collision touchBy(host::Object* other) {
    host::Collision c;
    c.object = other;
    c.collider = other->get<host::Collider>();
    return c;
  }

  host::Object* o = nullptr;
  AlienBrod* ufo = nullptr;
};

TEST_F(Saucer, AbductsTheDraggedStickmanRisesRacesAndDropsHimAtTheWall) {
  host::Ref<host::Object> man = dragStarterIn();
  ASSERT_TRUE(ufo->playerIn);
  // playerIn is set before the man is gone; his removal is checked one frame later.
  g.frames(1);
  EXPECT_TRUE(man == nullptr);
  EXPECT_EQ(g.board().pressedInst.get(), nullptr);
  // The saucer remembers the template, not the clone it destroyed, and a new clone is made from it
  // at the drop.
  EXPECT_EQ(ufo->stickCopy.get(), g.find("Stick3"));
  g.release();
  host::Rigidbody* body = o->get<host::Rigidbody>();
  float startY = o->position().y;
  // Stops at 0.9 s, still rising, and then at 1.05 s, by when the race must have begun.
  g.seconds(0.9f);
  EXPECT_FALSE(ufo->go);
  EXPECT_NEAR(body->velocity().x, 0, 1e-3f);
  EXPECT_NEAR(o->position().y - startY, 0.9f * AlienBrod::kRise, 0.5f) << "rising";
  g.seconds(0.15f);
  ASSERT_TRUE(ufo->go);
  // Taken before the flight, so that exactly one new entry in the list can be put down to the
  // drop.
  size_t registered = g.board().globalList.size();
  // Allows two seconds to reach the wall. The speed is checked before each frame, while the
  // passenger is still aboard.
  for (int frame = 0; frame < 120 && ufo->playerIn; ++frame) {
    EXPECT_NEAR(body->velocity().x, AlienBrod::kRace, 1e-3f);
    g.frames(1);
  }
  ASSERT_FALSE(ufo->playerIn) << "no wall met";
  EXPECT_FALSE(ufo->go);
  host::Object* copy = g.find("Stick3(Clone)");
  ASSERT_NE(copy, nullptr);
  stick& dropped = g.stickOf(copy);
  EXPECT_EQ(dropped.health, 0);
  EXPECT_FALSE(dropped.stay);
  EXPECT_EQ(dropped.myCopy.get(), g.find("Stick3"));
  EXPECT_TRUE(cried(dropped));
  ASSERT_EQ(g.board().globalList.size(), registered + 1);
  EXPECT_EQ(g.board().globalList.back().get(), copy);
  EXPECT_NEAR(copy->position().y, o->position().y + AlienBrod::kDropHeight, 0.3f);
  // A frame of 1/60 s may hold no physics step, so two frames hold one or two: the copy falls
  // for as long as the steps that ran.
  double stepsFrom = g.world.time().fixedTime;
  g.frames(2);
  float fell = static_cast<float>(g.world.time().fixedTime - stepsFrom);
  // The push reaches one part and the joints pass it on, so a single part's speed proves little.
  // Total momentum over total mass gives the speed of the whole body, which forces between the
  // parts do not change.
  float mass = 0, momentum = 0;
  for (size_t p = 0; p < kPartCount; ++p) {
    auto* body = part(copy, Part(p))->get<host::Rigidbody>();
    mass += body->mass;
    momentum += body->mass * body->velocity().y;
  }
  // The throw acts for one step of 0.02 s, adding kThrowY * 0.02 / mass, and gravity takes 9.81
  // times the time fallen: about 0.2 after one step, 0.39 after two. The last 0.1 is slack.
  EXPECT_GT(momentum / mass, AlienBrod::kThrowY * 0.02f / mass - 9.81f * fell - 0.1f)
      << "thrown up, through its first child";
}

TEST_F(Saucer, TakesNobodyWhileItselfDraggedOrWhileSomethingElseIs) {
  host::Object* man = g.find("Stick(Clone)");
  host::Object* leg = part(man, kLowerLeg);
  // A stickman counts as dragged here, so the saucer being held is the one reason left to refuse
  // him.
  g.board().pressedInst = part(man, kTorso);
  o->get<stickPress>()->press = true;
  ufo->onCollisionEnter(touchBy(leg));
  EXPECT_FALSE(ufo->playerIn) << "the saucer itself is held";

  // Released again, so that the second refusal can come only from the gun being the dragged thing.
  o->get<stickPress>()->press = false;
  host::Object* gun = spawn("puska1", {-12, 0});
  g.board().pressedInst = gun;
  ufo->onCollisionEnter(touchBy(leg));
  EXPECT_FALSE(ufo->playerIn) << "a gun is dragged, not a stickman";
  EXPECT_TRUE(host::Ref<host::Object>(man) != nullptr);
}

TEST_F(Saucer, AnEmptySaucerIgnoresWallsAndALoadedOneOtherStickmen) {
  host::Object* wall = g.find("WallRight");
  size_t before = g.world.objectCount();
  ufo->onCollisionEnter(touchBy(wall));
  g.frames(1);
  EXPECT_EQ(g.world.objectCount(), before) << "nobody dropped";
  dragStarterIn();
  g.frames(1);
  ASSERT_TRUE(ufo->playerIn);
  host::Object* other = g.find("Stick2(Clone)");
  // Everything that would let this man be taken is in place, except that the saucer is already
  // full.
  g.board().pressedInst = part(other, kTorso);
  ufo->onCollisionEnter(touchBy(part(other, kHead)));
  EXPECT_TRUE(host::Ref<host::Object>(other) != nullptr);
  // Runs a frame so that a removal put off to the end of the frame would show.
  g.frames(1);
  EXPECT_NE(g.find("Stick2(Clone)"), nullptr) << "one passenger at a time";
}

// A flight that meets no wall would keep its passenger for ever: he is let out at 5 s instead.
TEST_F(Saucer, APassengerWhoMeetsNoWallIsLetOutWhenTheFlightEnds) {
  dragStarterIn();
  g.frames(1);
  ASSERT_TRUE(ufo->playerIn);
  g.release();
  // A kinematic body is not stopped by walls, so no contact can let the passenger out early.
  o->get<host::Rigidbody>()->setBodyType(host::BodyType::kinematic);
  ufo->r = 0;  // hovers where it rose to
  // 4.8 s is just short of the limit of 5, and the 0.4 s below goes just past it.
  g.seconds(4.8f);
  EXPECT_TRUE(ufo->playerIn);
  EXPECT_EQ(g.find("Stick3(Clone)"), nullptr);
  g.seconds(0.4f);
  EXPECT_FALSE(ufo->playerIn);
  host::Object* copy = g.find("Stick3(Clone)");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(g.stickOf(copy).health, 0);
}

}  // namespace
}  // namespace game_test
