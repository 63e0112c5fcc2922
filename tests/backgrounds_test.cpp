// Each background shows what it is at every zoom the player can reach, on a floor of its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/GameFixture.h"
#include "tests/support/GameShot.h"

namespace {

using game_test::GameWorld;

bool grassGreen(SDL_Color c) { return c.g > 80 && c.g > c.r + 30 && c.g > c.b + 30; }

struct Scene {
  int background;
  float size;
};

class Backgrounds : public ::testing::TestWithParam<Scene> {};

TEST_P(Backgrounds, ShowTheirSceneAndStandOnTheirOwnFloor) {
  const Scene& c = GetParam();
  GameWorld g;
  g.frames(2);
  for (int i = 0; i < 3; ++i) g.board().Bgs[i]->setActive(i == c.background);
  g.camera().orthographicSize = c.size;
  // Lowered a little, as a player looks at the floor at the closest zoom.
  g.camera().object().setLocalPosition({0, -1.5f, -10});
  g.frames(1);
  game_test::GameShot f(g.world);
  ASSERT_TRUE(f.ok()) << f.error;
  // Above the floor, where no control covers it, the scene's own mark shows: the near hills,
  // the city's lit windows, the lab's hazard stripe.
  const SDL_Color marks[] = {{124, 195, 99, 255}, {255, 212, 107, 255}, {242, 194, 48, 255}};
  SDL_Color mark = marks[c.background];
  int seen = 0;
  float floorY = g.screenOf({0, -4}).y;
  for (int y = 0; y < int(floorY) - 2; y += 3)
    for (int x = 0; x < g.world.screenWidth; x += 3) {
      host::Vec2 p{float(x), float(y)};
      if (g.world.ui().controlAt(p)) continue;
      SDL_Color px = f.at(p);
      seen += std::abs(px.r - mark.r) + std::abs(px.g - mark.g) + std::abs(px.b - mark.b) < 60;
    }
  EXPECT_GT(seen, 30) << "the background's scene is out of view";
  // The floor itself, at the middle of its top strip: grass only under the hills.
  SDL_Color floor = f.at(g.screenOf({-6, -4.07f}));
  EXPECT_EQ(grassGreen(floor), c.background == 0)
      << int(floor.r) << "," << int(floor.g) << "," << int(floor.b);
}

INSTANTIATE_TEST_SUITE_P(Zooms, Backgrounds,
                         ::testing::Values(Scene{0, 3}, Scene{0, 10}, Scene{1, 3}, Scene{1, 5},
                                           Scene{1, 10}, Scene{2, 3}, Scene{2, 5}, Scene{2, 10}),
                         [](const ::testing::TestParamInfo<Scene>& i) {
                           return "bg" + std::to_string(i.param.background + 1) + "_size" +
                                  std::to_string(int(i.param.size));
                         });

}  // namespace
