// The circular saw and the lawn mower take a whole stickman apart at the first touch of any of
// its parts, once, and fling every part they touch to one side.

#include <set>

#include "host/physics/HingeJoint.h"
#include "machines/Kosacica.h"
#include "machines/StickmanCut.h"
#include "machines/cirkular.h"
#include "tests/support/GameItems.h"

namespace {

using game_test::GameItems;
using host::Vec2;
using namespace stickman;

// Calls the machines' contact and trigger handlers directly, so a test chooses which part is
// touched and when. The first touch of a whole stickman clears joint, starts the removal timer,
// cries and splashes blood; later touches find joint cleared and only push. The hinges themselves
// are gone a frame later, which is why the tests run one before counting them with this helper,
// where 0 means that no part hangs on another.
int hinges(stick& s) {
  int n = 0;
  for (size_t p = 0; p < kPartCount; ++p)
    n += part(&s.object(), Part(p))->get<host::HingeJoint>() != nullptr;
  return n;
}

// Each test gets its own saw. The cry and the cutting sound have separate sources, so either can
// be stopped and checked without the other.
class Saw : public GameItems {
 protected:
  void SetUp() override {
    GameItems::SetUp();
    blade = place("cirkular1", {0, 2});
    // Without this the blade would fall away from (0, 2), where the contacts are reported.
    blade->get<host::Rigidbody>()->setGravityScale(0);
    saw = blade->get<cirkular>();
  }
  void touch(host::Object* other) { saw->onCollisionEnter(contactWith(other, {0, 2})); }
  host::AudioSource* cryVoice() { return saw->aSource.get(); }
  host::AudioSource* cuttingVoice() { return saw->aSource2.get(); }

  host::Object* blade = nullptr;
  cirkular* saw = nullptr;
};

TEST_F(Saw, CutsAWholeStickmanOnceThenOnlyPushes) {
  stick& s = standing("Stick2(Clone)");
  touch(partOf(s, kTorso));
  // The hinges may still be there at this moment, so it is the joint flag that must keep the
  // second touch from cutting again.
  touch(partOf(s, kHead));  // a second part in the same step
  EXPECT_FALSE(s.stay);
  EXPECT_FALSE(s.joint);
  EXPECT_TRUE(s.timer);
  EXPECT_TRUE(playsCry(cryVoice()));
  EXPECT_TRUE(cuttingVoice()->isPlaying());
  EXPECT_EQ(cuttingVoice()->clip, g.world.assets().clip("cut"));
  EXPECT_EQ(living("blood(Clone)"), 1) << "one cut, one splash";
  g.frames(1);
  EXPECT_EQ(hinges(s), 0);
  EXPECT_GT(std::abs(partOf(s, kHead)->get<host::Rigidbody>()->velocity().x), 20);

  // Stopped by hand, so that a cry heard after the next touch could only be a new one.
  cryVoice()->stop();
  touch(partOf(s, kPelvis));
  EXPECT_FALSE(cryVoice()->isPlaying()) << "no second cry";
  EXPECT_EQ(living("blood(Clone)"), 1);
  g.seconds(2.1f);
  EXPECT_EQ(living("Stick2(Clone)"), 0) << "removed 2 s after the cut";
}

TEST_F(Saw, CutsADeadButWholeStickman) {
  stick& s = standing("Stick2(Clone)");
  // Being felled does not protect him: the saw asks whether he is whole, not whether he stands.
  s.stayOff();
  touch(partOf(s, kUpperLeg));
  EXPECT_FALSE(s.joint);
  EXPECT_TRUE(s.timer);
  EXPECT_TRUE(playsCry(cryVoice()));
  EXPECT_EQ(living("blood(Clone)"), 1);
}

TEST_F(Saw, LeavesEverythingButStickmanPartsAlone) {
  host::Object* gun = place("puska1", {3, 2});
  gun->get<host::Rigidbody>()->setGravityScale(0);
  touch(gun);
  touch(g.find("Ground"));
  // A push would show as speed only after a step, so one frame runs before the gun's velocity is
  // checked.
  g.frames(1);
  EXPECT_FALSE(cuttingVoice()->isPlaying());
  EXPECT_FALSE(cryVoice()->isPlaying());
  EXPECT_EQ(living("blood(Clone)"), 0);
  EXPECT_NEAR(gun->get<host::Rigidbody>()->velocity().x, 0, 1e-4f);
}

TEST_F(Saw, PushesEachTouchedPartLeftOrRightAtRandom) {
  host::Object* loose = g.world.create("loose");
  // The tag alone makes this bare body count as a stickman's part; it belongs to no stickman, so
  // nothing can be cut and only the push is left.
  loose->setTag(std::string(kLimbTag));
  loose->setLocalPosition({0, 5, 0});
  auto* body = loose->add<host::Rigidbody>();
  body->gravityScale = 0;
  body->mass = 1000;  // slow enough that the push shows undimmed
  loose->add<host::Collider>()->size = {0.1f, 0.1f};
  g.world.awaken(loose);
  std::set<int> sides;
  // With even odds, 24 pushes all to one side would happen about once in 8 million runs.
  for (int i = 0; i < 24; ++i) {
    touch(loose);
    g.world.step(0.02f);
    float vx = body->velocity().x;
    // A force acting for one 0.02 s step on a mass of 1000 gives a speed of force × 0.02 / 1000.
    EXPECT_NEAR(std::abs(vx), machines::kCutPush * 0.02f / 1000, 0.01f);
    sides.insert(vx > 0 ? 1 : -1);
    // Back to rest, or the pushes would add up and the next speed would not be that of one push.
    body->setVelocity({0, 0});
  }
  EXPECT_EQ(sides.size(), 2u);
}

TEST_F(Saw, SpinsClockwiseWithScaledTime) {
  float before = blade->rotation();
  g.frames(6);
  // A turn of 100° is under half a circle, so the signed difference cannot be mistaken for a turn
  // the other way.
  EXPECT_NEAR(host::deltaAngle(before, blade->rotation()), -100, 0.5f);  // 1000 °/s × 0.1 s
  g.world.time().timeScale = 0.25f;
  before = blade->rotation();
  g.frames(6);
  EXPECT_NEAR(host::deltaAngle(before, blade->rotation()), -25, 0.5f);
}

TEST_F(GameItems, MowerCutsThroughItsBladeAreaWithTheGamesBloodAndCries) {
  host::Object* mower = place("kosacica1", {-6, -3.3f});
  auto* blades = mower->get<Kosacica>();
  // Must hold before the sources are indexed: the first carries the cry, the second the engine.
  ASSERT_EQ(blades->aSource.size(), 2u) << "gathered on creation";
  host::AudioSource* engine = blades->aSource[1].get();
  EXPECT_EQ(engine->clip, g.world.assets().clip("mower"));

  // The ground is no stickman's part, so it must not start the engine.
  blades->onTriggerEnter(*g.find("Ground")->get<host::Collider>());
  EXPECT_FALSE(engine->isPlaying());

  stick& s = standing("Stick(Clone)");
  blades->onTriggerEnter(*partOf(s, kLowerLeg)->get<host::Collider>());
  EXPECT_FALSE(s.joint);
  EXPECT_TRUE(s.timer);
  EXPECT_TRUE(playsCry(blades->aSource[0].get()));
  EXPECT_TRUE(engine->isPlaying());
  EXPECT_EQ(living("blood(Clone)"), 1);
  g.frames(1);
  EXPECT_EQ(hinges(s), 0);
}

}  // namespace
