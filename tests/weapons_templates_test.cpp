// The weapon templates as the weapons expect them: grabbable bodies with their tag, sound and
// behaviour, the bullet and the spark.

#include "host/render/SpriteRenderer.h"
#include "tests/support/weapons_fixture.h"

namespace game_test {
namespace {

struct ItemRow {
  const char* name;
  const char* tag;
  const char* clip;
};

// The name serves as template name and sprite name alike, and spawn copies by it; a new weapon
// needs a row here to be checked.
constexpr ItemRow kItems[] = {
    {"puska1", "gun", "shot1"},         {"puska2", "gun", "shot2"},   {"puska3", "gun", "shot3"},
    {"puska4", "gun", "shot4"},         {"puska5", "gun", "shot5"},   {"noz1", "noz", "slash"},
    {"noz2", "noz", "slash"},           {"suriken1", "noz", "slash"}, {"sekira1", "noz", "slash"},
    {"hokejStap1", "noz", "strike"},    {"kljuc1", "noz", "strike"},  {"soker1", "soker", "zap"},
    {"busilica1", "busilica", "drill"},
};

TEST_F(WeaponsWorld, ItemTemplatesAreInactiveGrabbableWeapons) {
  host::Object* bullet = world.find(scene::kBulletTemplate);
  host::Object* spark = world.find(scene::kSparkTemplate);
  for (const ItemRow& row : kItems) {
    SCOPED_TRACE(row.name);
    host::Object* item = world.find(row.name);
    // Ends the whole test at the first missing template, since the lines below dereference the
    // item.
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_EQ(item->tag(), row.tag);
    EXPECT_NE(item->get<host::Rigidbody>(), nullptr);
    EXPECT_NE(item->get<host::Collider>(), nullptr);
    EXPECT_EQ(item->get<host::SpriteRenderer>()->sprite, assets.sprite(row.name));
    EXPECT_EQ(item->get<host::AudioSource>()->clip, assets.clip(row.clip));
    // Melee items too must point at the bullet, and guns at the spark: both references are set on
    // each template, whichever the weapon uses.
    EXPECT_EQ(item->get<puska>()->metak.get(), bullet);
    EXPECT_EQ(item->get<puska>()->strujaEffect.get(), spark);
    host::Object* copy = spawn(row.name, {0, 0});
    // The copy's father has to be the copy, not the template it was made from.
    EXPECT_EQ(copy->get<stickPress>()->father.get(), copy);
  }
}

TEST_F(WeaponsWorld, BulletAndSparkTemplates) {
  host::Object* bullet = world.find(scene::kBulletTemplate);
  ASSERT_NE(bullet, nullptr);
  // Inactive, so the template itself takes no part in play; a copy has to be switched on after it
  // is made.
  EXPECT_FALSE(bullet->activeSelf());
  // Box2D sweeps a body with this flag against moving bodies too, so a fast bullet does not skip
  // through a limb between steps.
  EXPECT_TRUE(bullet->get<host::Rigidbody>()->bullet);
  EXPECT_NE(bullet->get<metak1>(), nullptr);
  EXPECT_EQ(bullet->get<host::SpriteRenderer>()->sprite, assets.sprite("bullet"));
  host::Object* spark = world.find(scene::kSparkTemplate);
  ASSERT_NE(spark, nullptr);
  EXPECT_FALSE(spark->activeSelf());
  EXPECT_EQ(spark->get<host::SpriteRenderer>()->sprite, assets.sprite("spark"));
}

}  // namespace
}  // namespace game_test
