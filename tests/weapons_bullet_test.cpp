// Bullets: what a hit takes by the weapon that fired it, blood and cries, one hit per bullet,
// the bullet's lifetime, and the flight that the shot force gives it.

#include <cmath>

#include "scene/StickmenTemplates.h"
#include "stickmen/StickmanParts.h"
#include "tests/support/ParamName.h"
#include "tests/support/weapons_fixture.h"

namespace game_test {
namespace {

using host::Vec2;

struct DamageRow {
  const char* shooter;
  int perHit;
  int hitsToFall;  // 0: never falls
};

class BulletDamage : public WeaponsWorld, public ::testing::WithParamInterface<DamageRow> {};

// Shots from a pinned shooter 6 units to the left of a pinned stickman, one every 0.5 s.
TEST_P(BulletDamage, TakesHealthByShooterNameUntilTheStickmanFalls) {
  const DamageRow row = GetParam();
  stick* target = stickman({0, 0});
  host::Object* shooter = spawn("puska1", {-6, 0.68f}, /*held=*/false);
  shooter->setName(row.shooter);
  for (int shot = 1; shot <= 4; ++shot) {
    shooter->get<puska>()->fire();
    steps(25);
    SCOPED_TRACE(testing::Message() << row.shooter << " shot " << shot);
    EXPECT_EQ(bloodSplashes(), shot);  // every hit bleeds, standing or fallen
    bool fallen = row.hitsToFall != 0 && shot >= row.hitsToFall;
    EXPECT_EQ(target->stay, !fallen);
    EXPECT_EQ(target->health, fallen ? 0 : 10 - shot * row.perHit);
    if (shot == 1) {
      EXPECT_TRUE(cried(target));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shooters, BulletDamage,
    ::testing::Values(DamageRow{"puska1(Clone)", 4, 3}, DamageRow{"puska2(Clone)", 4, 3},
                      DamageRow{"puska3(Clone)", 4, 3}, DamageRow{"puska4(Clone)", 3, 4},
                      DamageRow{"puska5(Clone)", 3, 4}, DamageRow{"tank1(Clone)", 10, 1},
                      DamageRow{"kanta(Clone)", 0, 0}),
    [](const testing::TestParamInfo<DamageRow>& row) {
      return game_test::fromText(row.param.shooter);
    });

TEST_F(WeaponsWorld, BulletOnAFallenStickmanBleedsWithoutCryOrDamage) {
  stick* target = stickman({0, 0});
  target->stayOff();
  spawn("puska1", {-6, 0.68f}, false)->get<puska>()->fire();
  steps(25);
  EXPECT_EQ(bloodSplashes(), 1);
  EXPECT_EQ(target->health, 0);
  EXPECT_FALSE(cried(target));
}

TEST_F(WeaponsWorld, BulletHurtsOnlyTheFirstStickmanPartItTouches) {
  stick* first = stickman({0, 0});
  stick* second = stickman({3, 0});
  host::Object* gun = spawn("puska1", {-6, 0.68f}, false);
  host::Object* bullet = world.instantiate(world.find(scene::kBulletTemplate), {-20, 5, 0});
  bullet->setActive(true);
  auto* flight = bullet->get<metak1>();
  flight->father = gun;
  host::Object* wall = world.create("wall");
  flight->onCollisionEnter(touching(wall, {0, 0}));  // not a stickman: changes nothing
  flight->onCollisionEnter(touching(torsoOf(first), {0, 0.68f}));
  flight->onCollisionEnter(touching(stickman::part(&first->object(), stickman::kHead), {0, 1.25f}));
  flight->onCollisionEnter(touching(torsoOf(second), {3, 0.68f}));
  EXPECT_EQ(first->health, 6);
  EXPECT_EQ(second->health, 10);
  EXPECT_EQ(bloodSplashes(), 1);
}

TEST_F(WeaponsWorld, BulletOfADestroyedGunStillBleedsButTakesNothing) {
  stick* target = stickman({0, 0});
  host::Object* gun = spawn("puska1", {-6, 0.68f}, false);
  gun->get<puska>()->fire();
  world.destroy(gun);
  steps(25);
  EXPECT_EQ(target->health, 10);
  EXPECT_EQ(bloodSplashes(), 1);
  EXPECT_TRUE(cried(target));
}

TEST_F(WeaponsWorld, BulletIsRemovedAfterOneAndAHalfSeconds) {
  spawn("puska1", {0, 0}, false)->get<puska>()->fire();
  host::Ref<host::Object> bullet = world.find("metak(Clone)");
  ASSERT_TRUE(bullet);
  int frames = 0;
  while (bullet && frames < 200) {
    steps(1);
    ++frames;
  }
  EXPECT_NEAR(frames * 0.02f, 1.52f, 0.021f);
}

// One 0.02 s step of the 1500 shot force: fast enough to cross a 20-unit screen in well under
// a second, along the barrel, starting half a unit ahead of the gun.
TEST_F(WeaponsWorld, ShotFlightFollowsTheBarrel) {
  host::Object* gun = spawn("puska2", {1, 2}, false, 30);
  gun->get<puska>()->fire();
  host::Object* bullet = world.find("metak(Clone)");
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->get<metak1>()->father.get(), gun);
  EXPECT_NEAR(bullet->position().x, 1 + 0.5f * std::cos(30 * host::kDegToRad), 1e-4f);
  EXPECT_NEAR(bullet->position().y, 2 + 0.5f * std::sin(30 * host::kDegToRad), 1e-4f);
  EXPECT_NEAR(bullet->rotation(), 30, 1e-3f);
  steps(1);
  Vec2 v = bullet->get<host::Rigidbody>()->velocity();
  EXPECT_NEAR(v.angle(), 30, 1);
  EXPECT_GT(v.magnitude() * 0.5f, 20);
  EXPECT_LT(v.magnitude() * 0.02f, 2);  // under Box2D's per-step travel limit
  EXPECT_TRUE(gun->get<host::AudioSource>()->isPlaying());
}

TEST_F(WeaponsWorld, RotateAroundTurnsPositionAndRotationCounterClockwise) {
  host::Object* bullet = world.instantiate(world.find(scene::kBulletTemplate), {2, 0, 3}, 10);
  bullet->get<metak1>()->RotateAround({1, 0}, 90);
  EXPECT_NEAR(bullet->position().x, 1, 1e-5f);
  EXPECT_NEAR(bullet->position().y, 1, 1e-5f);
  EXPECT_EQ(bullet->position().z, 3);
  EXPECT_NEAR(bullet->rotation(), 100, 1e-4f);
}

// A real ragdoll on the ground: fast bullets must not pass through its thin, moving torso, each
// hit shoves it without tearing it apart, and the third pistol bullet fells it.
TEST_F(WeaponsWorld, PistolFellsAStandingRagdollWithThreeShots) {
  host::Object* ground = world.create("ground");
  ground->setLocalPosition({0, -0.5f, 0});
  ground->add<host::Collider>()->size = {100, 1};
  host::Object* kind = scene::buildStickmanTemplate(world, "Stick", "stick", 0);
  host::Object* man = world.instantiate(kind, {0, scene::standingRootY(0), 0}, 0);
  man->setActive(true);
  steps(50);
  stick* target = man->get<stick>();
  host::Object* torso = stickman::part(man, stickman::kTorso);
  host::Object* gun = spawn("puska1", {-6, torso->position().y}, false);
  float before = torso->position().x;
  for (int shot = 1; shot <= 3; ++shot) {
    gun->get<puska>()->fire();
    steps(25);
    EXPECT_EQ(target->health, shot < 3 ? 10 - 4 * shot : 0) << "shot " << shot;
    EXPECT_EQ(target->stay, shot < 3);
  }
  EXPECT_TRUE(target->joint);
  float shove = torso->position().x - before;
  EXPECT_GT(shove, 0.2f);
  EXPECT_LT(shove, 8);
}

}  // namespace
}  // namespace game_test
