// Hand weapons: aiming at the nearest torso, the firing cadence of a held firearm, and the
// strikes of melee items with their cooldown.

#include <cmath>

#include "stickmen/StickmanParts.h"
#include "tests/support/weapons_fixture.h"

namespace game_test {
namespace {

using host::Vec2;

// Degrees counter-clockwise from +x, between -180 and 180, by the same atan2 that the aim uses, so
// the result compares directly with a weapon's rotation. From {-3, 3} to {8, 0.68} it is
// atan2(-2.32, 11), about -11.9.
float angleTo(Vec2 from, Vec2 to) {
  return std::atan2(to.y - from.y, to.x - from.x) * host::kRadToDeg;
}

TEST_F(WeaponsWorld, HeldWeaponTurnsToTheNearestTorsoEachPhysicsStep) {
  stick* near = stickman({0, 0});
  stickman({8, 0});
  host::Object* gun = spawn("puska1", {-3, 3});
  host::Object* knife = spawn("noz1", {-3, -2});
  host::Object* loose = spawn("noz2", {-3, 6}, /*held=*/false, 45);
  steps(1);
  Vec2 torso = torsoOf(near)->position().xy();
  EXPECT_NEAR(gun->rotation(), angleTo({-3, 3}, torso), 0.01f);
  EXPECT_NEAR(knife->rotation(), angleTo({-3, -2}, torso), 0.01f);
  EXPECT_NEAR(loose->rotation(), 45, 0.01f);  // not held: left alone

  // An inactive stickman no longer counts as in play, so the gun must swing to the one at {8, 0},
  // whose torso is 0.68 above its origin.
  near->object().setActive(false);  // the other stickman is now the nearest
  steps(1);
  EXPECT_NEAR(gun->rotation(), angleTo({-3, 3}, {8, 0.68f}), 0.01f);
}

TEST_F(WeaponsWorld, WeaponHeldAtATorsoFacesAngleZero) {
  stick* target = stickman({0, 0});
  host::Object* gun = spawn("puska1", torsoOf(target)->position().xy(), true, 70);
  // The aim is run by itself, without a physics step that could first move the gun off the torso.
  // The offset is zero, so atan2(0, 0) turns the gun from 70 to 0.
  gun->get<puska>()->fixedUpdate();
  EXPECT_EQ(gun->rotation(), 0);
}

// Every bullet fired over `seconds` of one-step frames, with the time it appeared.
struct Shot {
  float time;
  host::Object* father;
  float heading;  // of its velocity, in the frame it appeared
};
// Steps the world and picks out new bullets by creation index, which is taken to grow with each
// object made. A living bullet that was there before the call would be reported as a shot of the
// first frame.
std::vector<Shot> shotsOver(host::World& world, float seconds) {
  std::vector<Shot> shots;
  uint64_t newest = 0;
  for (int frame = 1; frame * 0.02f <= seconds + 1e-4f; ++frame) {
    world.step(0.02f);
    for (auto& o : world.objects()) {
      if (o->isDestroyed() || o->name() != "metak(Clone)" || o->creationIndex() <= newest) continue;
      newest = o->creationIndex();
      shots.push_back({frame * 0.02f, o->get<metak1>()->father.get(),
                       o->get<host::Rigidbody>()->velocity().angle()});
    }
  }
  return shots;
}

TEST_F(WeaponsWorld, HeldFirearmWithNoStickmanFiresEveryHalfSecondWhereItFaces) {
  host::Object* gun = spawn("puska3", {0, 0}, true, 150);
  std::vector<Shot> shots = shotsOver(world, 2.2f);
  // With a gap of 0.50 to 0.52 s, four shots in 2.2 s mean that the first one waits too; a shot in
  // the first frame would make five.
  ASSERT_EQ(shots.size(), 4u);
  // Shots land on whole frames of 0.02 s, so a gap is 25 or 26 of them; 0.51 with this tolerance
  // accepts both 0.50 and 0.52.
  for (size_t i = 1; i < shots.size(); ++i)
    EXPECT_NEAR(shots[i].time - shots[i - 1].time, 0.51f, 0.011f);
  EXPECT_NEAR(gun->rotation(), 150, 0.01f);
  for (const Shot& shot : shots) {
    EXPECT_EQ(shot.father, gun);
    EXPECT_NEAR(shot.heading, 150, 0.5f);
  }
}

TEST_F(WeaponsWorld, LooseFirearmAndHeldMeleeItemNeverFire) {
  stickman({0, 0});
  spawn("puska1", {-4, 3}, /*held=*/false);
  for (const char* melee : {"noz1", "soker1", "busilica1", "kljuc1"}) spawn(melee, {-4, -3});
  steps(100);
  EXPECT_EQ(bullets(), 0);
}

struct StrikeRow {
  const char* weapon;
  int healthAfter;  // on a standing stickman with 10
  bool bleeds;
  bool sparks;
  bool tearsApart;
};

class Strike : public WeaponsWorld, public ::testing::WithParamInterface<StrikeRow> {};

TEST_P(Strike, OnAStandingStickman) {
  const StrikeRow row = GetParam();
  stick* target = stickman({0, 0});
  host::Object* weapon = spawn(row.weapon, {-1, 0.68f});
  steps(1);
  weapon->get<puska>()->onCollisionEnter(touching(torsoOf(target), {-0.1f, 0.7f}));
  EXPECT_EQ(target->health, row.healthAfter);
  EXPECT_EQ(target->stay, row.healthAfter > 0);
  EXPECT_TRUE(cried(target));
  EXPECT_EQ(bloodSplashes(), row.bleeds ? 1 : 0);
  EXPECT_EQ(sparks(), row.sparks ? 1 : 0);
  EXPECT_EQ(target->joint, !row.tearsApart);
  EXPECT_EQ(target->timer, row.tearsApart);
  EXPECT_TRUE(weapon->get<host::AudioSource>()->isPlaying());
}

// Health left from 10: noz1 takes 4, suriken1 takes 3 and kljuc1 takes 5. The two that kill
// outright differ: soker1 sparks without blood and leaves the joints, busilica1 bleeds and tears
// them.
INSTANTIATE_TEST_SUITE_P(MeleeItems, Strike,
                         ::testing::Values(StrikeRow{"noz1", 6, true, false, false},
                                           StrikeRow{"noz2", 6, true, false, false},
                                           StrikeRow{"suriken1", 7, true, false, false},
                                           StrikeRow{"sekira1", 5, true, false, false},
                                           StrikeRow{"hokejStap1", 5, true, false, false},
                                           StrikeRow{"kljuc1", 5, true, false, false},
                                           StrikeRow{"soker1", 0, false, true, false},
                                           StrikeRow{"busilica1", 0, true, false, true}),
                         [](const auto& info) { return std::string(info.param.weapon); });

TEST_F(WeaponsWorld, StrikesOnAFallenStickman) {
  stick* target = stickman({0, 0});
  target->stayOff();
  auto* voice = target->object().get<host::AudioSource>();

  host::Object* shocker = spawn("soker1", {-3, 3});
  shocker->get<puska>()->onCollisionEnter(touching(torsoOf(target), {0, 0.7f}));
  EXPECT_EQ(sparks(), 1);
  EXPECT_TRUE(shocker->get<host::AudioSource>()->isPlaying());
  EXPECT_EQ(bloodSplashes(), 0);
  EXPECT_EQ(voice->clip, nullptr);  // no death cry

  // No time passes between the three strikes, yet each one counts, because the cooldown belongs to
  // the weapon and not to the stickman.
  host::Object* knife = spawn("noz1", {-3, 4});
  knife->get<puska>()->onCollisionEnter(touching(torsoOf(target), {0, 0.7f}));
  EXPECT_EQ(target->health, 0);
  EXPECT_EQ(bloodSplashes(), 1);

  host::Object* drill = spawn("busilica1", {-3, 5});
  drill->get<puska>()->onCollisionEnter(touching(torsoOf(target), {0, 0.7f}));
  EXPECT_FALSE(target->joint);
  EXPECT_TRUE(target->timer);
  EXPECT_EQ(bloodSplashes(), 2);
  EXPECT_EQ(voice->clip, nullptr);

  steps(15);
  EXPECT_EQ(sparks(), 0);  // the spark is short-lived
}

TEST_F(WeaponsWorld, StrikeNeedsAHeldMeleeItemOnABodyPartOutsideTheCooldown) {
  stick* target = stickman({0, 0});
  host::Collision onTorso = touching(torsoOf(target), {0, 0.7f});
  host::Object* wall = world.create("wall");
  wall->setTag("Untagged");

  spawn("noz1", {-3, -3}, /*held=*/false)->get<puska>()->onCollisionEnter(onTorso);
  spawn("puska1", {-3, 5})->get<puska>()->onCollisionEnter(onTorso);  // a gun never strikes
  host::Object* knife = spawn("noz1", {-3, 3});
  auto* blade = knife->get<puska>();
  // A touch of the wall must not start the cooldown: the strike on the torso at the same instant
  // below still has to count.
  blade->onCollisionEnter(touching(wall, {0, 0}));
  EXPECT_EQ(target->health, 10);

  blade->onCollisionEnter(onTorso);
  // A second body part touched at the same instant belongs to the same strike: health goes from 10
  // to 6, not to 2.
  blade->onCollisionEnter(
      touching(stickman::part(&target->object(), stickman::kHead), {0, 1.25f}));  // same instant
  steps(5);
  blade->onCollisionEnter(onTorso);  // 0.1 s later: still cooling down
  EXPECT_EQ(target->health, 6);
  // This makes 11 steps, 0.22 s, since the strike that counted. The refused touch at 0.1 s must
  // not have restarted the wait, or only 0.12 s would have passed here.
  steps(6);
  blade->onCollisionEnter(onTorso);  // past 0.2 s
  EXPECT_EQ(target->health, 2);
  EXPECT_EQ(bloodSplashes(), 2);
}

// The whole path through the physics: a held knife moving into a torso.
TEST_F(WeaponsWorld, HeldKnifeDrivenIntoATorsoStrikesOnce) {
  stick* target = stickman({0, 0});
  host::Object* knife = spawn("noz1", {-1.5f, 0.68f});
  // In the 0.4 s of 20 steps this speed can carry the knife 2 units, more than the 1.5 between its
  // origin and the stickman's.
  knife->get<host::Rigidbody>()->setVelocity({5, 0});
  steps(20);
  EXPECT_EQ(target->health, 6);
  EXPECT_EQ(bloodSplashes(), 1);
  EXPECT_NEAR(knife->rotation(), 0, 5);
}

}  // namespace
}  // namespace game_test
