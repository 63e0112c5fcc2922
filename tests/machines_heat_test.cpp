// The hot plate, the lava bucket, the sun and the tesla coil against stickmen.

#include <algorithm>

#include "host/render/SpriteRenderer.h"
#include "machines/Ringla.h"
#include "machines/Sun.h"
#include "machines/lavaBucket.h"
#include "machines/tesla.h"
#include "scene/Playfield.h"
#include "tests/support/machines_fixture.h"

namespace game_test {
namespace {

using namespace stickman;

// Sets each machine against stickmen, either by letting the physics bring them together or by
// calling the machine's trigger handler with the collider of one part. The direct calls use a
// machine placed at x = -12, so only the test's own calls touch the stickmen. Results are read
// from the stickman's health, stay, joint and timer and from its cry, along with the machine's
// sound or sparks. Time moves on only when a test runs frames or seconds, so two calls in a row
// fall in the same instant.
TEST_F(MachinesWorld, HotPlateBurnsAStickmanLyingOnItToDeathAtTheFifthBurn) {
  spawn("ringla1", {12, scene::kGroundTop + 0.2f});
  stick& man = standing("Stick", 12);
  for (size_t p = 0; p < kPartCount; ++p)  // laid flat on the plate
    part(&man.object(), Part(p))->setRotation(90);
  man.stayOff();
  // stayOff leaves health at 0, so it is put back to full here; otherwise the first check in the
  // loop would already count as death.
  man.health = 10;  // limp, but alive and whole
  float firstBurn = -1, death = -1;
  for (int frame = 0; frame < 600 && death < 0; ++frame) {
    g.frames(1);
    float now = g.world.time().time;
    // A negative time means "not yet", so each moment is recorded once. The loop gives up after
    // 600 frames, which is 10 s.
    if (firstBurn < 0 && man.health < 10) firstBurn = now;
    if (man.health <= 0) death = now;
  }
  ASSERT_GT(firstBurn, 0) << "never burnt";
  ASSERT_GT(death, 0) << "still alive at health " << man.health;
  EXPECT_EQ(man.health, 0);
  // Each burn takes 2, so health goes 8, 6, 4, 2, 0. Between the first and the fifth burn lie four
  // beats of 0.4 s, which is 1.6 s; the tolerance is about seven frames.
  EXPECT_NEAR(death - firstBurn, 1.6f, 0.12f);
  g.seconds(1);
  EXPECT_EQ(man.health, 0) << "a dead stickman is not burnt further";
}

TEST_F(MachinesWorld, HotPlateBeatIsThePlatesOwnAndStretchesInSlowMotion) {
  auto* plate = spawn("ringla1", {-12, 0})->get<Ringla>();
  stick& a = standing("Stick", 12);
  stick& b = standing("Stick2", 9);
  plate->onTriggerStay(collider(a, kTorso));
  // No time has passed since the first call, so the plate is still cooling, whoever touches it.
  plate->onTriggerStay(collider(b, kTorso));
  EXPECT_EQ(a.health, 8);
  EXPECT_EQ(b.health, 10) << "one burn per beat, shared";
  EXPECT_TRUE(plate->aSource->isPlaying()) << "the cry comes from the plate";

  host::Time& time = g.world.time();
  // At a quarter of the speed, 1.4 s of play is 0.35 s of game time, short of the 0.4 s beat. A
  // plate that cooled in real time would burn again at the next touch.
  time.timeScale = 0.25f;
  time.fixedDeltaTime = 0.005f;
  g.seconds(1.4f);  // 0.35 s of game time
  plate->onTriggerStay(collider(b, kHead));
  EXPECT_EQ(b.health, 10) << "the plate cools for 0.4 s of game time";
  // Adds 0.1 s of game time, 0.45 s in all, so the beat is over.
  g.seconds(0.4f);
  plate->onTriggerStay(collider(b, kHead));
  EXPECT_EQ(b.health, 8);
}

TEST_F(MachinesWorld, HotPlateLeavesTheDismemberedAndTheDead) {
  auto* plate = spawn("ringla1", {-12, 0})->get<Ringla>();
  stick& apart = standing("Stick", 12);
  apart.joint = false;
  stick& dead = standing("Stick2", 9);
  dead.stayOff();
  plate->onTriggerStay(collider(apart, kPelvis));
  plate->onTriggerStay(collider(dead, kPelvis));
  EXPECT_EQ(apart.health, 10);
  EXPECT_EQ(dead.health, 0);
  // A refused touch must not start the beat, or it would shield the next stickman who can be
  // burnt.
  EXPECT_TRUE(plate->ready) << "nothing was burnt, so nothing cools";
}

TEST_F(MachinesWorld, LavaMeltsWholeStickmenDeadOrAliveAndIgnoresOnesCutApart) {
  struct Row {
    const char* what;
    bool dead, cut, melts;
  };
  const Row rows[] = {{"alive", false, false, true},
                      {"dead", true, false, true},
                      {"cut apart", false, true, false}};
  auto* bucket = spawn("lavaBucket1", {-12, 0})->get<lavaBucket>();
  float x = 4;
  for (const Row& row : rows) {
    // Each row's stickman stays in the world, so the next one stands 3 further on: at 7, 10 and
    // 13.
    stick& man = standing("Stick", x += 3);
    if (row.dead) man.stayOff();
    if (row.cut) man.joint = false;
    bucket->onTriggerEnter(collider(man, kLowerLeg));
    EXPECT_EQ(man.timer, row.melts) << row.what;
    EXPECT_EQ(cried(man), row.melts) << row.what;
    // Holds for all three rows: the bucket clears joint on the two it melts, and the third came
    // with it cleared. Only the timer and the cry tell them apart.
    EXPECT_FALSE(man.joint) << row.what;
  }
}

TEST_F(MachinesWorld, ADroppedStickmanFallsApartInTheBucket) {
  spawn("lavaBucket1", {12, scene::kGroundTop + 0.5f});
  host::Object* man = spawn("Stick", {12, 0.5f}, 180);  // head first
  // The reference turns null once the object is gone, which the raw pointer would not show.
  host::Ref<host::Object> alive(man);
  g.seconds(1);
  ASSERT_TRUE(alive != nullptr);
  EXPECT_FALSE(g.stickOf(man).joint);
  // He came apart within the first second, so his 2 s are over by 3 s at the latest; this runs to
  // 3.2 s.
  g.seconds(2.2f);
  EXPECT_TRUE(alive == nullptr) << "removed 2 s after it came apart";
}

TEST_F(MachinesWorld, SunScorchesOnlyStandingStickmenAndCriesEvenForNothing) {
  auto* sun = spawn("sun1", {-12, 0})->get<Sun>();
  // minus is the health one scorch takes: 10 - 3 leaves 7.
  sun->minus = 3;
  stick& up = standing("Stick", 12);
  stick& down = standing("Stick2", 9);
  down.stayOff();
  sun->onTriggerEnter(collider(up, kHead));
  sun->onTriggerEnter(collider(down, kHead));
  EXPECT_EQ(up.health, 7);
  EXPECT_TRUE(cried(up));
  EXPECT_FALSE(cried(down));
  // With nothing to take, health stays at 10 but the cry must still sound, so the cry cannot hang
  // on health being lost.
  sun->minus = 0;
  stick& other = standing("Stick3", 13);
  sun->onTriggerEnter(collider(other, kTorso));
  EXPECT_EQ(other.health, 10);
  EXPECT_TRUE(cried(other));
}

TEST_F(MachinesWorld, TeslaKillsThrowsAndMakesFiveShortSparks) {
  auto* coil = spawn("tesla1", {-12, 0})->get<tesla>();
  struct Row {
    const char* kind;
    bool zombie, dead, shocked;
  };
  // An ordinary stickman, a zombie and a dead one are all shocked; an ordinary Stick4 is the one
  // left alone.
  const Row rows[] = {{"Stick", false, false, true},
                      {"Stick2", true, false, true},
                      {"Stick3", false, true, true},
                      {"Stick4", false, false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    stick& man = standing(row.kind, 9);
    if (row.zombie) man.changeZombie1();
    if (row.dead) {
      man.stayOff();
      // stayOff has set health to 0; a value above it lets the check see that the shock brings it
      // down.
      man.health = 3;
    }
    // Silences the coil after the row before, so that isPlaying speaks for this touch alone.
    coil->aSource->stop();
    host::Rigidbody* torso = part(&man.object(), kTorso)->get<host::Rigidbody>();
    coil->onTriggerEnter(collider(man, kTorso));
    EXPECT_EQ(countNamed("struja(Clone)"), row.shocked ? 5u : 0u);
    EXPECT_EQ(man.health, row.shocked ? 0 : 10);
    EXPECT_EQ(man.stay, !row.shocked && !row.dead);
    EXPECT_EQ(coil->aSource->isPlaying(), row.shocked);
    // The push shows as speed only after a physics step, so the speed is read one frame after the
    // touch.
    g.frames(1);
    EXPECT_EQ(std::abs(torso->velocity().x) > 5, row.shocked) << torso->velocity().x;
    g.frames(4);  // 0.083 s
    EXPECT_EQ(countNamed("struja(Clone)"), row.shocked ? 5u : 0u);
    g.frames(3);  // 0.133 s
    EXPECT_EQ(countNamed("struja(Clone)"), 0u);
    g.world.destroy(&man.object());  // out of the next one's way
    g.frames(1);
  }
}

TEST_F(MachinesWorld, TeslaSparksAreTheFourDistinctPictures) {
  auto* coil = spawn("tesla1", {-12, 0})->get<tesla>();
  const auto& pictures = g.board().strujaEffects;
  ASSERT_EQ(pictures.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    ASSERT_NE(pictures[i], nullptr);
    for (size_t j = 0; j < i; ++j) EXPECT_NE(pictures[i], pictures[j]);
  }
  stick& man = standing();
  coil->onTriggerEnter(collider(man, kHead));
  // Five sparks share four pictures, so at least one repeats; the test asks only that each is one
  // of the four.
  for (size_t k = 0; k < 5; ++k) {
    auto* spark = g.find("struja(Clone)", k)->get<host::SpriteRenderer>();
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), spark->sprite), pictures.end());
  }
}

}  // namespace
}  // namespace game_test
