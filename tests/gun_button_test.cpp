// The gun button on a standing stickman who holds a pistol: he holds it out level, the shot
// leaves the muzzle along the barrel with a flash there for a few frames and a streak behind
// it, and it takes a pistol's health from the stickman it hits; once the arm is up he stands
// still, not rocking under its weight.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/physics/Rigidbody.h"
#include "host/render/LineRenderer.h"
#include "host/render/SpriteRenderer.h"
#include "scene/WeaponTemplates.h"
#include "stickmen/StickmanParts.h"
#include "tests/support/GameFixture.h"

namespace {

using host::Vec2;

TEST(GunButton, ShootsFromTheMuzzleAlongTheBarrelAndHurtsAsAPistol) {
  game_test::GameWorld g;
  g.frames(2);
  host::Object* man = g.find("Stick(Clone)");
  stick& shooter = g.stickOf(man);
  shooter.puskaActive = true;
  host::Object* pistol = stickman::firearmPiece(man, 1);
  pistol->setActive(true);
  g.seconds(1.5f);
  host::Object* hand = stickman::part(man, stickman::kWeaponHolder);
  EXPECT_NEAR(hand->rotation(), stickman::kAimingForearmAngle, 8) << "held out level";
  g.press(stickman::part(man, stickman::kTorso)->position().xy());
  g.release();
  ASSERT_EQ(g.board().globalGunGo.get(), pistol);
  host::Object* picture = pistol->child(0);
  Vec2 barrel = Vec2::fromAngle(picture->rotation());
  const host::Sprite* art = picture->get<host::SpriteRenderer>()->sprite;
  Vec2 muzzle = picture->position().xy() + barrel * (art->size.x / 2);
  g.clickControl("gunButton");
  host::Object* bullet = g.find(std::string(scene::kBulletTemplate) + "(Clone)");
  ASSERT_NE(bullet, nullptr);
  Vec2 v = bullet->get<host::Rigidbody>()->velocity();
  // Two frames on, it has flown a little over 2 units and begun to drop.
  Vec2 back = muzzle - bullet->position().xy(), dir = v.normalized();
  EXPECT_LT(std::fabs(back.x * dir.y - back.y * dir.x), 0.3f) << "it came from the muzzle";
  EXPECT_GT(dir.x * barrel.x + dir.y * barrel.y, 0.95f) << "along the barrel";
  EXPECT_TRUE(bullet->get<host::LineRenderer>()->enabled) << "a streak behind a fast bullet";
  host::Object* flash = g.find("muzzleFlash(Clone)");
  ASSERT_NE(flash, nullptr);
  EXPECT_LT(Vec2::distance(flash->position().xy(), muzzle), 0.9f) << "at the muzzle";
  g.frames(2);
  EXPECT_NE(g.find("muzzleFlash(Clone)"), nullptr) << "seen for two frames at least";
  g.seconds(0.5f);
  EXPECT_EQ(g.stickOf(g.find("Stick2(Clone)")).health, 6) << "a pistol's bullet takes 4";
}

TEST(GunButton, AStickmanHoldingAGunOutStandsStill) {
  game_test::GameWorld g;
  g.frames(2);
  host::Object* man = g.find("Stick(Clone)");
  g.stickOf(man).puskaActive = true;
  stickman::firearmPiece(man, 1)->setActive(true);
  g.seconds(2.5f);
  host::Object* head = stickman::part(man, stickman::kHead);
  host::Object* hand = stickman::part(man, stickman::kWeaponHolder);
  EXPECT_NEAR(hand->rotation(), stickman::kAimingForearmAngle, 0.5f) << "level";
  Vec2 from = head->position().xy();
  float farthest = 0;
  for (int i = 0; i < 60; ++i) {
    g.frames(1);
    farthest = std::max(farthest, Vec2::distance(head->position().xy(), from));
  }
  EXPECT_LT(farthest, 0.05f) << "his head sways";
  EXPECT_TRUE(g.stickOf(man).stay);
}

}  // namespace
