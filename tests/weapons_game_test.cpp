// A pistol in the whole game: picked up with the finger, it turns to the nearest stickman and
// shoots it every half second until the finger lets go.

#include "tests/support/GameFixture.h"

namespace {

uint64_t newestBullet(host::World& world) {
  uint64_t newest = 0;
  for (auto& o : world.objects())
    if (!o->isDestroyed() && o->name() == "metak(Clone)")
      newest = std::max(newest, o->creationIndex());
  return newest;
}

TEST(WeaponsInGame, HeldPistolShootsTheNearestStickmanUntilLetGo) {
  game_test::GameWorld game;
  game.seconds(0.5f);
  // Right of the stickmen, away from the inventory and the bin on the left.
  host::Ref<host::Object> gun = game.world.instantiate(game.find("puska1"), {8, -1, 0}, 0);
  gun->setActive(true);
  game.frames(1);
  stick& nearest = game.stickOf(game.find("Stick3(Clone)"));
  stick& farther = game.stickOf(game.find("Stick2(Clone)"));

  game.press(gun->position().xy());
  game.seconds(1.2f);  // two shots
  ASSERT_TRUE(gun);
  EXPECT_EQ(nearest.health, 2);
  EXPECT_TRUE(nearest.stay);
  EXPECT_EQ(farther.health, 10);

  game.release();
  uint64_t lastShot = newestBullet(game.world);
  game.seconds(1);
  EXPECT_EQ(newestBullet(game.world), lastShot);
  EXPECT_EQ(nearest.health, 2);
}

}  // namespace
