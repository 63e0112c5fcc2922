/*
 * Checks that a stickman left alone keeps its torso upright and its head high for a minute, and
 * that its head drops once stayOff() lets it go limp.
 */
#include <cmath>

#include "stickmen/StickmanParts.h"
#include "tests/support/GameFixture.h"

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
    // Sampled once a second; the first bad sample ends the test and names the second.
    ASSERT_LT(tilt(stickman::part(man, stickman::kTorso)), 10)
        << "torso tilted at " << second << " s";
  }
  // An upright torso alone would not show that the body has folded.
  EXPECT_GT(stickman::part(man, stickman::kHead)->position().y,
            stickman::part(man, stickman::kPelvis)->position().y + 0.8f);
  EXPECT_TRUE(g.stickOf(man).stay);
}

TEST(StickmanStanding, KilledItCollapsesWithinTwoSeconds) {
  GameWorld g;
  g.seconds(1);
  host::Object* man = g.find("Stick(Clone)");
  float standingHead = stickman::part(man, stickman::kHead)->position().y;
  g.stickOf(man).stayOff();
  g.seconds(2);
  EXPECT_LT(stickman::part(man, stickman::kHead)->position().y, standingHead - 1.2f)
      << "the head is still up";
}

}  // namespace
