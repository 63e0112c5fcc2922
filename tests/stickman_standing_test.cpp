#include <cmath>

#include "tests/GameFixture.h"

namespace {

using game_test::GameWorld;

float tilt(host::Object* part) { return std::fabs(host::wrapAngle(part->rotation())); }

TEST(StickmanStanding, StaysUprightForAMinute) {
  GameWorld g;
  g.frames(1);
  host::Object* man = g.find("Stick(Clone)");
  ASSERT_NE(man, nullptr);
  for (int second = 0; second < 60; ++second) {
    g.seconds(1);
    ASSERT_LT(tilt(man->child(1)), 10) << "torso tilted at " << second << " s";
  }
  EXPECT_GT(man->child(0)->position().y, man->child(2)->position().y + 0.8f);
  EXPECT_TRUE(g.stickOf(man).stay);
}

TEST(StickmanStanding, KilledItCollapsesWithinTwoSeconds) {
  GameWorld g;
  g.seconds(1);
  host::Object* man = g.find("Stick(Clone)");
  float standingHead = man->child(0)->position().y;
  g.stickOf(man).stayOff();
  g.seconds(2);
  EXPECT_LT(man->child(0)->position().y, standingHead - 1.2f) << "the head is still up";
}

}  // namespace
