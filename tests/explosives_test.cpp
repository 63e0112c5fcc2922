// Barrels, bombs and the one blast routine in the whole game: who a blast kills, pushes and
// passes over, how a row of barrels goes off in slow motion, and the smoking barrel's fumes.

#include <gtest/gtest.h>

#include <cmath>

#include "host/render/SpriteRenderer.h"
#include "tests/support/ArenaFixture.h"
#include "weapons/Blast.h"
#include "weapons/bureDim.h"
#include "weapons/bureExplode.h"

namespace {

using game_test::Arena;
constexpr float kFar = Arena::kFar;
constexpr float kBarrelHalf = 0.45f;

// Sets only the centre and radius; the rest of the blast keeps its defaults.
Blast blastAround(host::Vec2 centre, float radius = 7) {
  Blast b;
  b.centre = centre;
  b.radius = radius;
  return b;
}

struct VictimRow {
  const char* name;
  int kind;
  bool killed;
};
// Lets GoogleTest print a row by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const VictimRow& r) { return os << r.name; }

class BlastVictim : public ::testing::TestWithParam<VictimRow> {};

TEST_P(BlastVictim, KillsTheFirstThreeKindsWithOneSplashAndPushesEveryone) {
  Arena g;
  const VictimRow& row = GetParam();
  stick& man = g.standing(row.kind, kFar);
  g.frames(10);
  host::Object* torso = stickman::part(&man.object(), stickman::kTorso);
  int before = g.splashes();
  // The centre lies 2 units to his left, so a push away from it shows up as positive x velocity.
  blastAt(g.world, blastAround({kFar - 2, -3}));
  EXPECT_EQ(!man.stay, row.killed);
  EXPECT_EQ(man.health, row.killed ? 0 : 10);
  EXPECT_EQ(g.splashes() - before, row.killed ? 1 : 0) << "one splash, made at once";
  g.frames(2);  // a slow frame may hold no physics step
  EXPECT_GT(torso->get<host::Rigidbody>()->velocity().x, 5) << "pushed away from the centre";
}

INSTANTIATE_TEST_SUITE_P(Kinds, BlastVictim,
                         ::testing::Values(VictimRow{"Stick", 0, true},
                                           VictimRow{"Stick2", 1, true},
                                           VictimRow{"Stick3", 2, true},
                                           VictimRow{"Stick4", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Blast, AFallenStickmanIsPushedButGetsNoNewBlood) {
  Arena g;
  stick& man = g.standing(0, kFar);
  g.frames(5);
  man.stayOff();
  // Counted after he is felled, so blood from the fall itself can't be mistaken for blood from the
  // blast.
  int before = g.splashes();
  blastAt(g.world, blastAround({kFar - 2, -3}));
  EXPECT_EQ(g.splashes(), before);
}

// Bodies with no gravity at different distances from the centre: one step after the blast
// every one of them moves away equally fast, the one at the centre and the splash not at all.
TEST(Blast, PushesEveryBodyInRangeAlikeAndPassesOverBloodAndTheCentre) {
  Arena g;
  // Without gravity, any speed a bomb has after the step comes from the blast.
  g.world.physics().setGravity({0, 0});
  host::Vec2 centre{kFar, 6};
  std::vector<host::Object*> bombs;
  // All three distances lie inside the default radius of 7; the bomb placed 8 above the centre
  // lies outside it.
  for (float d : {1.5f, 3.5f, 6.5f}) bombs.push_back(g.spawn("bomb1", centre + host::Vec2{d, 0}));
  host::Object* atCentre = g.spawn("bomb1", centre);
  host::Object* outside = g.spawn("bomb1", centre + host::Vec2{0, 8});
  host::Object* splash = g.spawn("blood", centre + host::Vec2{-2, 0});
  g.frames(1);
  // The drops are stopped first, so that movement left over from the splash isn't taken for a
  // push.
  for (host::Rigidbody* drop : splash->getInChildren<host::Rigidbody>()) drop->setVelocity({0, 0});
  blastAt(g.world, blastAround(centre));
  // At quarter speed 0.021 s is 0.00525 s of game time, just enough for one physics step of 0.005.
  g.world.step(0.021f);  // one slow physics step
  float first = bombs[0]->get<host::Rigidbody>()->velocity().x;
  EXPECT_GT(first, 1);
  for (host::Object* b : bombs) {
    // The nearest bomb sets the measure for the others: 1.5 or 6.5 units away, the push is the
    // same, with no falling off over distance.
    EXPECT_NEAR(b->get<host::Rigidbody>()->velocity().x, first, 0.01f);
    EXPECT_NEAR(b->get<host::Rigidbody>()->velocity().y, 0, 0.01f);
  }
  // A body exactly at the centre has no direction to be pushed in, so it must stay at rest.
  EXPECT_NEAR(atCentre->get<host::Rigidbody>()->velocity().magnitude(), 0, 1e-4f);
  EXPECT_NEAR(outside->get<host::Rigidbody>()->velocity().magnitude(), 0, 1e-4f);
  for (host::Rigidbody* drop : splash->getInChildren<host::Rigidbody>())
    EXPECT_LT(drop->velocity().magnitude(), 0.01f) << "blood is never pushed";
}

// A row of explosive barrels 5 apart: each blast reaches only its neighbour, so they go off one
// after the other, 0.2 s of game time apart, in slow motion.
class BarrelRow : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 4; ++i)
      barrels.push_back(g.spawnOnGround("bure2", kFar + 5.0f * i, kBarrelHalf));
    g.frames(30);
  }
  // A barrel counts as gone from the moment its sprite is hidden, though the object lives on until
  // its bang has played; after that the reference is empty. Both cases are needed, as a test may
  // ask at either time.
  bool gone(size_t i) {
    host::Object* b = barrels[i].get();
    return !b || !b->get<host::SpriteRenderer>()->enabled;
  }
  /// Runs frames until `done` holds (at most `limit`); the game time then.
  template <class Done>
  double until(Done done, int limit = 2000) {
    // The condition is tested before each frame, so one that already holds costs no time. If it
    // never holds, the loop gives up at the limit and the caller's check on the returned time has
    // to catch it.
    for (int i = 0; i < limit && !done(); ++i) g.frames(1);
    return g.world.time().time;
  }

  Arena g;
  std::vector<host::Ref<host::Object>> barrels;
};

TEST_F(BarrelRow, GoesOffOneAfterAnotherInSlowMotionThatEndsHalfASecondAfterItBegan) {
  // Moments are noticed only at the end of a frame, so each may be read up to one frame late; the
  // checks on differences allow two.
  const double frame = game_test::kFrame * 0.25;  // game time of a slow frame
  barrels[0]->get<bureExplode>()->prime();
  double first = until([&] { return gone(0); });
  EXPECT_FLOAT_EQ(g.world.time().timeScale, 0.25f);
  EXPECT_FLOAT_EQ(g.world.time().fixedDeltaTime, 0.005f);
  EXPECT_FALSE(gone(1)) << "the neighbour waits for its fuse";
  double second = until([&] { return gone(1); });
  double third = until([&] { return gone(2); });
  EXPECT_NEAR(second - first, 0.2, 2 * frame);
  EXPECT_NEAR(third - second, 0.2, 2 * frame);
  EXPECT_FLOAT_EQ(g.world.time().timeScale, 0.25f) << "later blasts do not restart the count";
  // Counted from the first blast, the others follow at 0.2, 0.4 and 0.6 s, while slow motion ends
  // at 0.5. The fourth barrel is therefore still standing when time returns to normal.
  double normal = until([&] { return g.world.time().timeScale == 1; });
  EXPECT_NEAR(normal - first, 0.5, 2 * frame);
  EXPECT_FLOAT_EQ(g.world.time().fixedDeltaTime, 0.02f);
  EXPECT_FALSE(gone(3));
  double fourth = until([&] { return gone(3); });
  // The last part of this fuse burns at normal speed, where a frame covers four times as much game
  // time, hence the wider tolerance.
  EXPECT_NEAR(fourth - third, 0.2, 2 * game_test::kFrame);
  EXPECT_FLOAT_EQ(g.world.time().timeScale, 0.25f) << "a blast after it ended slows time again";
  double normalAgain = until([&] { return g.world.time().timeScale == 1; });
  EXPECT_NEAR(normalAgain - fourth, 0.5, 2 * frame);
}

TEST_F(BarrelRow, EachBarrelGoesOffOnceAndIsGoneWhenItsBangHasPlayed) {
  barrels[3]->get<bureExplode>()->prime();
  until([&] { return gone(3); });
  EXPECT_EQ(barrels[3]->get<bureExplode>()->exp, bureExplode::kIdle) << "its own blast spares it";
  EXPECT_FALSE(barrels[3]->get<host::Collider>()->enabled());
  // Must outlast three more fuses as the chain runs back to the first barrel, two stretches of
  // slow motion, and the last bang.
  g.seconds(8);
  EXPECT_FALSE(barrels[3]) << "removed once the bang is over";
  EXPECT_EQ(g.count("bure2(Clone)"), 0) << "the whole row went";
}

TEST(ExplosiveBarrel, OnItsOwnItNeverExplodes) {
  Arena g;
  host::Ref<host::Object> barrel(g.spawnOnGround("bure2", kFar, kBarrelHalf));
  g.seconds(3);
  // An assertion, since the lines after it read through the reference.
  ASSERT_TRUE(barrel);
  EXPECT_EQ(barrel->get<bureExplode>()->exp, bureExplode::kIdle);
  EXPECT_TRUE(barrel->get<host::SpriteRenderer>()->enabled);
  EXPECT_FLOAT_EQ(g.world.time().timeScale, 1);
}

struct FumesRow {
  const char* name;
  int kind;
  bool felled;
};
std::ostream& operator<<(std::ostream& os, const FumesRow& r) { return os << r.name; }

class Fumes : public ::testing::TestWithParam<FumesRow> {};

// Stick3 sets fumes apart from a blast: a blast kills him, but here he keeps his 10 health and
// stays standing.
TEST_P(Fumes, FellOnlyStandingStickmenOfTheFirstTwoKinds) {
  Arena g;
  g.spawnOnGround("bure1", kFar, kBarrelHalf);
  g.frames(2);
  int before = g.splashes();
  stick& man = g.standing(GetParam().kind, kFar + 0.5f);
  g.frames(3);
  EXPECT_EQ(!man.stay, GetParam().felled);
  EXPECT_EQ(man.health, GetParam().felled ? 0 : 10);
  EXPECT_EQ(g.splashes(), before) << "fumes draw no blood";
}

INSTANTIATE_TEST_SUITE_P(Kinds, Fumes,
                         ::testing::Values(FumesRow{"Stick", 0, true}, FumesRow{"Stick2", 1, true},
                                           FumesRow{"Stick3", 2, false},
                                           FumesRow{"Stick4", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SmokingBarrel, PuffsTwiceEveryFewTenthsThatRiseAFixedStepEachFrameAndLastTwoSeconds) {
  Arena g;
  g.spawnOnGround("bure1", kFar, kBarrelHalf);
  g.seconds(0.7f);
  ASSERT_EQ(g.count("dim(Clone)"), 2);
  host::Ref<host::Object> puff(g.find("dim(Clone)"));
  float scale = puff->localScale().x;
  EXPECT_GE(scale, 0.25f);
  EXPECT_LE(scale, 0.6f);
  g.world.time().timeScale = 0.25f;  // slow motion slows its life, not its rise
  float y = puff->position().y;
  g.frames(10);
  // Ten frames at 0.01 each make 0.1 even at quarter speed; a rise tied to game time would give
  // only 0.025.
  EXPECT_NEAR(puff->position().y - y, 0.1f, 1e-4f);
  g.world.time().timeScale = 1;
  // The puff's own timer holds its age in game time, so taking it from the clock gives its birth,
  // slow motion included. Alive at 1.95 s and gone about 0.1 s later brackets a life of two
  // seconds.
  double born = g.world.time().time - puff->get<bureDim>()->timerCount;
  while (g.world.time().time - born < 1.95) g.frames(1);
  EXPECT_TRUE(puff);
  g.seconds(0.1f);
  EXPECT_FALSE(puff);
}

}  // namespace
