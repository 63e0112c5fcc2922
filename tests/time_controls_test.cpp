// The player's speeds: timers keep their game-time rhythm at every speed, a pause stops every
// timer while the controls, spawning, the camera and the bin still work, a single step is one
// physics step, and a machine that cannot keep up lowers the speed.

#include <gtest/gtest.h>

#include "controls/TimeControls.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Input.h"
#include "host/ui/Text.h"
#include "machines/Ringla.h"
#include "scene/SpawnCopy.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/blood.h"
#include "stickmen/stickPress.h"
#include "tests/support/ArenaFixture.h"
#include "tests/support/GameFixture.h"
#include "weapons/bureExplode.h"
#include "weapons/puska.h"

namespace {

using game_test::GameWorld;

// Destroys the three stickmen a new world starts with. The frame runs here, before callers change
// the speed, so runs at different speeds share the same opening.
void clearStarters(GameWorld& g) {
  for (const char* name : {"Stick(Clone)", "Stick2(Clone)", "Stick3(Clone)"})
    g.world.destroy(g.find(name));
  g.frames(1);
}

// Copies a named template through the scene's own spawning call, so the tests get the kind of copy
// the game makes.
host::Object* spawn(GameWorld& g, const char* templateName, host::Vec2 at) {
  return scene::spawnCopy(g.world, g.find(templateName), at);
}

// Game times at which the timers went off: a chain of barrels (fuses, in the slow motion of
// their blasts), the held gun's shots (its fire interval), a blood splash's end, a taken-apart
// stickman's removal, the ticks of a slow death and the end of a blast's slow motion.
struct Rhythm {
  // One entry for each event, in the order seen. Events are polled after a frame, so a time can be
  // late by up to one frame of game time.
  std::vector<double> barrels, shots, deathTicks;
  // Here -1 means "not seen yet". lifeRhythm tests for a negative value so that only the first
  // sighting is kept.
  double bloodGone = -1, removed = -1, slowMotionOver = -1;
};

// Sets four barrels 5 units apart and primes only the first, so the other three can go off only
// through the chain. Times count from the priming.
Rhythm barrelRhythm(float speed) {
  game_test::Arena g;
  // Refs rather than raw pointers: a barrel may be destroyed during the loop, and the Ref then
  // reads as null instead of dangling.
  std::vector<host::Ref<host::Object>> row;
  for (int i = 0; i < 4; ++i)
    row.emplace_back(
        g.spawnOnGround(bureExplode::kTemplate, game_test::Arena::kFar + 5.0f * i, 0.45f));
  g.frames(30);
  // The speed changes only after the barrels have settled, so both runs light the first fuse from
  // the same state.
  g.world.time().playerSpeed = speed;
  row[0]->get<bureExplode>()->prime();
  double start = g.world.time().time;
  Rhythm r;
  // The size of the list is also the index of the barrel being waited for. The cap of 4000 frames
  // ends the loop if the chain breaks, and the caller's size check then fails.
  for (int frame = 0; frame < 4000 && r.barrels.size() < row.size(); ++frame) {
    g.frames(1);
    host::Object* next = row[r.barrels.size()].get();
    // A barrel has gone off once it is destroyed or its picture is switched off. The null test
    // must come first, since the second half reads the object.
    if (!next || !next->get<host::SpriteRenderer>()->enabled)
      r.barrels.push_back(g.world.time().time - start);
  }
  return r;
}

// Holds a lone gun's trigger until 2.3 s of game time and notes each new bullet. Times are
// absolute, which works because the frame before the speed change is the same in each run.
Rhythm gunRhythm(float speed) {
  GameWorld g;
  clearStarters(g);
  g.world.time().playerSpeed = speed;
  host::Object* gun = spawn(g, "puska3", {0, 3});
  // Sets the pressed flag directly, so the gun fires without a simulated pointer.
  gun->get<stickPress>()->press = true;
  Rhythm r;
  uint64_t newest = 0;
  while (g.world.time().time < 2.3) {
    g.frames(1);
    // Earlier bullets may still be flying, so a bullet counts only if its creation index is above
    // the newest one noted.
    for (auto& o : g.world.objects())
      if (!o->isDestroyed() && o->name() == "metak(Clone)" && o->creationIndex() > newest) {
        newest = o->creationIndex();
        r.shots.push_back(g.world.time().time);
      }
  }
  return r;
}

// Runs a slow death, a blood splash, a taken-apart stickman and a slow motion side by side in one
// world, and polls them for 4.5 s of game time.
Rhythm lifeRhythm(float speed) {
  GameWorld g;
  g.frames(2);
  host::Time& time = g.world.time();
  time.playerSpeed = speed;
  stick& dying = g.stickOf(g.find("Stick(Clone)"));
  dying.deathing = true;
  stick& apart = g.stickOf(g.find("Stick2(Clone)"));
  apart.deleteJoints();
  dying.createKrv({0, 2});
  // Taken while both objects are alive. Each Ref turns null on removal, which is how the loop
  // notices the end of the splash and of the stickman.
  host::Ref<host::Object> splash(g.find("blood(Clone)"));
  host::Ref<host::Object> apartRoot(&apart.object());
  display& d = g.board();
  // Starts the slow motion by hand. Scale and step are both a quarter of normal (0.02 × 0.25 =
  // 0.005), so a frame still needs as many physics steps as before. The board has to clear the
  // flag itself.
  time.timeScale = 0.25f;
  time.fixedDeltaTime = 0.005f;
  d.slowMotionGo = true;
  double start = time.time;
  Rhythm r;
  int health = dying.health;
  while (time.time - start < 4.5) {
    g.frames(1);
    double t = time.time - start;
    if (!splash && r.bloodGone < 0) r.bloodGone = t;
    if (!apartRoot && r.removed < 0) r.removed = t;
    if (!d.slowMotionGo && r.slowMotionOver < 0) r.slowMotionOver = t;
    // A change of health between two frames is taken as one tick of the slow death.
    if (dying.health != health) r.deathTicks.push_back(t);
    health = dying.health;
  }
  return r;
}

// `growing`: a timer that restarts from 0 at each tick loses up to a frame each time.
void expectSameRhythm(const std::vector<double>& a, const std::vector<double>& b, double slack,
                      const char* what, bool growing = false) {
  // Stops this helper before the loop could index past the shorter list. It does not stop the
  // calling test, which goes on to its next check.
  ASSERT_EQ(a.size(), b.size()) << what;
  // With `growing`, the allowance adds up: the third event (i = 2) gets three times the slack.
  for (size_t i = 0; i < a.size(); ++i)
    EXPECT_NEAR(a[i], b[i], growing ? slack * (i + 1) : slack) << what << " #" << i;
}

class PlayerSpeed : public testing::TestWithParam<float> {};

TEST_P(PlayerSpeed, TimersGoOffInTheSameGameTimeRhythmAsAtNormalSpeed) {
  // The slack never drops below one normal frame, because the run at normal speed is polled too.
  // At 4x it is 4/60 + 0.021, about 0.088 s; at 0.25x it is 1/60 + 0.021, about 0.038 s.
  float speed = GetParam();
  // Events are seen once a frame: at 4x a frame is 4/60 s of game time.
  double slack = game_test::kFrame * std::max(1.0f, speed) + 0.021;
  Rhythm normalRow = barrelRhythm(1), row = barrelRhythm(speed);
  // Without this check, two runs in which the chain broke at the same barrel would still agree
  // with each other.
  ASSERT_EQ(normalRow.barrels.size(), 4u) << "the whole chain went off";
  // The fuses burn in the slow motion of the blasts: frames there are a quarter as long.
  expectSameRhythm(normalRow.barrels, row.barrels, slack * 0.25 + 0.011, "barrels", true);
  Rhythm normalGun = gunRhythm(1), gun = gunRhythm(speed);
  ASSERT_GE(normalGun.shots.size(), 4u);
  expectSameRhythm(normalGun.shots, gun.shots, slack, "shots");
  Rhythm normal = lifeRhythm(1), life = lifeRhythm(speed);
  // Rules out the -1 of a splash that never ended, which would otherwise match another -1.
  ASSERT_GT(normal.bloodGone, 1.9);
  EXPECT_NEAR(life.bloodGone, normal.bloodGone, slack);
  EXPECT_NEAR(life.removed, normal.removed, slack);
  // Slow motion counts game time too, 0.5 s of it whatever the player's speed.
  EXPECT_NEAR(life.slowMotionOver, normal.slowMotionOver, slack * 0.25 + 0.01);
  expectSameRhythm(normal.deathTicks, life.deathTicks, slack, "slow death", true);
}

INSTANTIATE_TEST_SUITE_P(Speeds, PlayerSpeed, testing::Values(0.25f, 2.0f, 4.0f),
                         [](const testing::TestParamInfo<float>& info) {
                           // Test names in gtest may hold only letters, digits and underscores, so
                           // 0.25 needs a word.
                           return info.param == 0.25f ? std::string("slow")
                                  : info.param == 2   ? std::string("fast")
                                                      : std::string("faster");
                         });

// Starts a slow death, a removal countdown, a splash and a firing gun, then compares exact values
// across 300 paused frames. Equality needs no tolerance, since a paused frame must add nothing at
// all.
TEST(Pause, StopsEveryTimerAndEveryBody) {
  GameWorld g;
  g.frames(10);
  stick& dying = g.stickOf(g.find("Stick(Clone)"));
  dying.deathing = true;
  stick& apart = g.stickOf(g.find("Stick2(Clone)"));
  apart.deleteJoints();
  host::Ref<host::Object> apartRoot(&apart.object());
  dying.createKrv({0, 2});
  host::Object* gun = spawn(g, "puska3", {-8, 3});
  gun->get<stickPress>()->press = true;
  g.frames(20);
  g.clickControl("timePause");
  EXPECT_EQ(g.world.time().playerSpeed, 0);
  host::Object* splash = g.find("blood(Clone)");
  host::Object* limb = apart.object().child(3);
  // These values are read after the click, so frames spent on the click itself are not counted
  // against the pause.
  const float deathing = dying.deathingTimer, removal = apart.timerCount;
  const float bloodTimer = splash->get<blood>()->timer, gunTimer = gun->get<puska>()->timer;
  const double gameTime = g.world.time().time;
  const host::Vec3 limbAt = limb->position();
  const uint32_t steps = g.world.physics().steps();
  size_t objects = g.world.objectCount();
  g.frames(300);
  EXPECT_EQ(g.world.time().time, gameTime);
  EXPECT_EQ(dying.deathingTimer, deathing);
  EXPECT_EQ(apart.timerCount, removal);
  EXPECT_EQ(splash->get<blood>()->timer, bloodTimer);
  EXPECT_EQ(gun->get<puska>()->timer, gunTimer);
  EXPECT_EQ(g.world.objectCount(), objects) << "nothing fired, nothing removed";
  EXPECT_EQ(limb->position().x, limbAt.x);
  EXPECT_EQ(limb->position().y, limbAt.y);
  EXPECT_LE(g.world.physics().steps() - steps, 1u)
      << "no step, and no pass of no time either while nothing is moved, spawned or grabbed";
  // The same button resumes play. The 200 frames add over 3 s to the countdown already begun
  // before the pause.
  g.clickControl("timePause");
  g.frames(200);
  EXPECT_FALSE(apartRoot) << "and on play the countdown goes on";
}

TEST(Pause, ControlsSpawningCameraAndBinStillWork) {
  GameWorld g;
  g.frames(10);
  g.clickControl("timePause");
  float size = g.camera().orthographicSize;
  g.clickControl("zoomO");
  g.frames(30);
  EXPECT_GT(g.camera().orthographicSize, size) << "the camera zooms while paused";
  g.clickControl("slot:puska1");
  host::Object* gun = g.find("puska1(Clone)");
  ASSERT_NE(gun, nullptr);
  host::Vec3 at = gun->position();
  g.frames(60);
  EXPECT_EQ(gun->position().y, at.y) << "the copy waits, frozen, where it appears";
  // Carried onto the bin while paused, it goes.
  host::Ref<host::Object> held(gun);
  // The pointer rests on the gun for a frame before the press, so the game already knows what lies
  // under it.
  g.pointerTo(at.xy());
  g.frames(1);
  g.press(at.xy());
  EXPECT_EQ(g.board().pressedInst.get(), gun);
  g.dragTo(g.find("BinArea")->position().xy());
  g.frames(2);
  EXPECT_FALSE(held) << "the bin took it";
  g.release();
  g.clickControl("deleteAll");
  g.frames(2);
  EXPECT_EQ(g.find("Stick(Clone)"), nullptr) << "delete-all works while paused";
}

TEST(Pause, SingleStepAdvancesExactlyOnePhysicsStep) {
  GameWorld g;
  g.frames(5);
  g.clickControl("timePause");
  ASSERT_TRUE(g.find("timeStep")->activeSelf());
  // Tries the normal step and the slow-motion step, to show that a single step lasts
  // fixedDeltaTime and not the length of a frame.
  for (float step : {0.02f, 0.005f}) {
    g.world.time().fixedDeltaTime = step;
    uint32_t before = g.world.physics().steps();
    double time = g.world.time().time;
    g.world.requestSingleStep();
    g.frames(1);
    EXPECT_EQ(g.world.physics().steps() - before, 1u);
    EXPECT_NEAR(g.world.time().time - time, step, 1e-9);
    g.frames(10);
    EXPECT_NEAR(g.world.time().time - time, step, 1e-9) << "and then waits again";
  }
  // The loop left the step at 0.005, so it is set back before the button is tried.
  g.world.time().fixedDeltaTime = 0.02f;
  double time = g.world.time().time;
  g.clickControl("timeStep");  // the button asks for the step of the next frame
  g.frames(3);
  EXPECT_NEAR(g.world.time().time - time, 0.02, 1e-9);
}

TEST(PlayerSpeedKeys, SpaceAndNumbersChooseTheSpeed) {
  GameWorld g;
  struct Press {
    const char* key;
    float speed;
  };
  // The order matters: the first space pauses from 4 and the second must bring back 4, not 1.
  const Press presses[] = {{"3", 2}, {"4", 4}, {"space", 0}, {"space", 4}, {"1", 0.25f}, {"2", 1}};
  for (const Press& p : presses) {
    g.world.input().keyEvent({p.key, false, false});
    g.frames(1);
    EXPECT_EQ(g.world.time().playerSpeed, p.speed) << p.key;
  }
  g.clickControl("timeFast");
  EXPECT_EQ(g.world.time().playerSpeed, 2);
  g.clickControl("timeFast");
  EXPECT_EQ(g.world.time().playerSpeed, 4);
  // Goes from 4 straight to 0.25, where timeFast climbed through 2 and 4.
  g.clickControl("timeSlow");
  EXPECT_EQ(g.world.time().playerSpeed, 0.25f);
}

TEST(PlayerSpeedLowering, AMachineThatFallsBehindPlaysSlowerAndSaysSo) {
  GameWorld g;
  g.frames(2);
  g.world.time().maxStepsPerFrame = 1;  // a machine that manages one step per frame
  g.clickControl("timeFast");
  g.clickControl("timeFast");
  ASSERT_EQ(g.world.time().playerSpeed, 4);
  // 0.1 s at 4x is 0.4 s of game time, or 20 steps of 0.02 s.
  for (int i = 0; i < 4; ++i) g.world.step(0.1f);  // 20 steps due each frame, 4 allowed
  EXPECT_EQ(g.world.time().playerSpeed, 2);
  auto* label = g.find("timeSpeed")->get<host::Text>();
  EXPECT_NE(label->text.find("slowed"), std::string::npos) << label->text;
  // At 2x there are 10 steps due and 2 allowed, so the speed drops again. At 1x there are still 5
  // due against 1, yet it must stay there.
  for (int i = 0; i < 8; ++i) g.world.step(0.1f);
  EXPECT_EQ(g.world.time().playerSpeed, 1) << "down one notch at a time, never below normal";
  g.world.time().maxStepsPerFrame = 8;
  g.world.time().playerSpeed = 4;
  // A normal frame at 4x needs only 3 or 4 steps, well within the restored cap, so the speed must
  // hold.
  for (int i = 0; i < 10; ++i) g.world.step(game_test::kFrame);
  EXPECT_EQ(g.world.time().playerSpeed, 4) << "the step cap rises with the speed";
}

}  // namespace

namespace {

TEST(Pause, TheHotPlateCoolsOnlyInGameTime) {
  GameWorld g;
  g.frames(2);
  host::Object* plateObject = spawn(g, "ringla1", {-12, 0});
  auto* plate = plateObject->get<Ringla>();
  stick& man = g.stickOf(g.find("Stick(Clone)"));
  // Calls the contact handler directly with the torso's collider, so the burn does not depend on
  // the stickman reaching the plate.
  plate->onTriggerStay(*stickman::part(&man.object(), stickman::kTorso)->get<host::Collider>());
  ASSERT_FALSE(plate->ready) << "burnt once, cooling";
  g.clickControl("timePause");
  // Four times the 30 frames that are enough once play resumes, so a cool-down running on real
  // time would be over by now.
  g.frames(120);
  EXPECT_FALSE(plate->ready) << "paused, the cool-down waits";
  g.clickControl("timePause");
  g.frames(30);
  EXPECT_TRUE(plate->ready);
}

}  // namespace
