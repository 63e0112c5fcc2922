// A stickman given a gun through the driver's world: he raises it smoothly, without his torso
// swinging under the heavy arm, and when the finger snatches him, swings him and throws him, his
// shoulder and elbow hold together in the air and as he lands; standing again, he holds it out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "app/Options.h"
#include "app/script/ScriptDriver.h"
#include "host/core/World.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/Rigidbody.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/stick.h"

namespace {

using host::Vec2;

constexpr float kFrame = 1.0f / 60;

/// Where each seed's throw goes: degrees from +x, and the finger's speed as it lets go. All of
/// them land on the floor, short of the walls.
struct Throw {
  float angle, speed;
};
constexpr Throw kThrows[] = {{100, 25}, {120, 22}, {45, 18}, {150, 15}, {70, 28}};

class GunArmThrown : public ::testing::TestWithParam<int> {
 protected:
  GunArmThrown() : world(GetParam()) {
    app::buildScriptedGame(world, app::Options{});
    run("frames 2\n");
    man = world.find("Stick(Clone)");
    torso = stickman::part(man, stickman::kTorso);
  }

  void run(const std::string& lines) {
    std::ostringstream out, err;
    ASSERT_EQ(app::runScriptText(world, lines, out, err), 0) << err.str() << lines;
  }
  void frame() {
    run("frames 1\n");
    gap = std::max(gap, armGap());
  }
  void pointer(const char* action, Vec2 at) {
    char line[96];
    std::snprintf(line, sizeof line, "pointer %s %g %g\n", action, at.x, at.y);
    run(line);
    frame();
  }
  void giveGun() {
    man->get<stick>()->puskaActive = true;
    stickman::firearmPiece(man, 1)->setActive(true);
  }
  /// The wider gap of the shoulder's and the elbow's two sides, in world units.
  float armGap() const {
    float widest = 0;
    for (stickman::Part p : {stickman::kUpperArm, stickman::kWeaponHolder})
      if (auto* hinge = stickman::part(man, p)->get<host::HingeJoint>(); hinge && hinge->b2())
        widest = std::max(widest, (hinge->b2()->GetAnchorA() - hinge->b2()->GetAnchorB()).Length());
    return widest;
  }
  float handAngle() const { return stickman::part(man, stickman::kWeaponHolder)->rotation(); }

  host::World world;
  host::Object* man = nullptr;
  host::Object* torso = nullptr;
  float gap = 0;
};

TEST_P(GunArmThrown, RaisesTheGunWithoutRockingHisTorso) {
  float upright = torso->rotation(), tilt = 0;
  giveGun();
  for (int i = 0; i < 150; ++i) {
    frame();
    tilt = std::max(tilt, std::fabs(host::deltaAngle(torso->rotation(), upright)));
  }
  std::printf("gun arm seed %d: torso tilts %.1f degrees as the arm rises\n", GetParam(), tilt);
  EXPECT_NEAR(handAngle(), stickman::kAimingForearmAngle, 0.5f) << "held out level";
  EXPECT_LT(tilt, 4) << "the arm's weight swings his torso";
}

// Snatched by the torso, lifted, swung back and thrown; four seconds to land and stand again.
TEST_P(GunArmThrown, HisArmHoldsTogetherWhenHeIsThrownAndLands) {
  giveGun();
  run("frames 150\n");
  const Throw& t = kThrows[GetParam() - 1];
  Vec2 way = Vec2::fromAngle(t.angle);
  Vec2 finger = torso->position().xy();
  pointer("move", finger);
  pointer("down", finger);
  for (int i = 0; i < 20; ++i) pointer("move", finger = finger + Vec2{0, 4 * kFrame});
  for (int i = 0; i < 10; ++i) pointer("move", finger = finger - way * (6 * kFrame));
  for (float speed = 0; speed < t.speed;) {
    speed = std::min(t.speed, speed + 5);
    pointer("move", finger = finger + way * (speed * kFrame));
  }
  pointer("up", finger);
  for (int i = 0; i < 240; ++i) frame();
  std::printf("gun arm seed %d: thrown at %.0f units/s, widest shoulder/elbow gap %.3f\n",
              GetParam(), t.speed, gap);
  EXPECT_LT(gap, 0.05f) << "his arm came apart from his shoulder";
  EXPECT_TRUE(man->get<stick>()->joint) << "torn";
  EXPECT_LT(torso->position().y, -2) << "landed";
  EXPECT_LT(std::fabs(torso->position().x), 15) << "on the floor, short of the walls";
  if (man->get<stick>()->stay) {
    EXPECT_NEAR(handAngle(), stickman::kAimingForearmAngle, 0.5f) << "standing, he aims again";
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GunArmThrown, ::testing::Range(1, 6),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return "seed" + std::to_string(i.param);
                         });

}  // namespace
