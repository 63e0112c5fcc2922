// The finger through the scripted driver's pointer: how closely a held stickman keeps up with a
// finger at 40 units/s, a flick throws him at the finger's speed, how far his joints stand apart
// at any finger speed, and how far one let go over a hazard drifts before he lands on it: a lag
// under 0.5 units, a flick at 30 units/s or more, no joint more than 0.05 apart, a straight drop.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <tuple>

#include "app/Options.h"
#include "app/script/ScriptDriver.h"
#include "host/core/World.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/Rigidbody.h"
#include "scene/Playfield.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/stick.h"

namespace {

using host::Vec2;

constexpr float kFrame = 1.0f / 60;
constexpr float kFingerSpeed = 40;

int seedOf(int seed) { return seed; }
int seedOf(const std::tuple<stickman::Part, int>& param) { return std::get<1>(param); }

template <class Param>
class FingerOn : public ::testing::TestWithParam<Param> {
 protected:
  FingerOn() : world(seedOf(this->GetParam())) { app::buildScriptedGame(world, app::Options{}); }

  void run(const std::string& lines) {
    std::ostringstream out, err;
    ASSERT_EQ(app::runScriptText(world, lines, out, err), 0) << err.str() << lines;
  }
  void pointer(const char* action, Vec2 at) {
    char line[96];
    std::snprintf(line, sizeof line, "pointer %s %g %g\nframes 1\n", action, at.x, at.y);
    run(line);
  }
  host::HingeJoint& anchorHinge() { return *world.find("MouseHinge")->get<host::HingeJoint>(); }
  /// Where the finger holds what it holds: the touched point on the held body.
  Vec2 heldPoint() {
    host::HingeJoint& h = anchorHinge();
    host::Object* held = h.connectedObject();
    return held->position().xy() + h.connectedAnchor.rotated(held->rotation());
  }
  /// The widest gap between the two sides of any joint of the stickman.
  static float widestGap(host::Object* man) {
    float widest = 0;
    for (host::Object* part : man->children())
      if (auto* hinge = part->get<host::HingeJoint>(); hinge && hinge->b2()) {
        b2Vec2 gap = hinge->b2()->GetAnchorA() - hinge->b2()->GetAnchorB();
        widest = std::max(widest, gap.Length());
      }
    return widest;
  }

  host::World world;
};
using Finger = FingerOn<int>;

// Taken by the torso, carried along at 40 units/s (a finger that takes 0.1 s to get there),
// then flicked: let go while still moving.
TEST_P(Finger, KeepsUpWithAFingerAt40AndAFlickThrowsAtItsSpeed) {
  host::Object* man = world.find("Stick(Clone)");
  host::Object* torso = stickman::part(man, stickman::kTorso);
  Vec2 at = torso->position().xy();
  pointer("move", at);
  pointer("down", at);
  float lag = 0, gap = 0, speed = 0;
  Vec2 finger = at;
  for (int i = 1; i <= 24; ++i) {
    speed = std::min(kFingerSpeed, speed + kFingerSpeed / 6);
    finger = finger + Vec2{speed * kFrame, speed * kFrame * 0.25f};
    pointer("move", finger);
    gap = std::max(gap, widestGap(man));
    if (i > 6) lag = std::max(lag, Vec2::distance(heldPoint(), finger));
  }
  host::Rigidbody* held = anchorHinge().connectedObject()->get<host::Rigidbody>();
  pointer("up", finger + Vec2{speed * kFrame, speed * kFrame * 0.25f});
  float thrown = held->velocity().magnitude();
  std::printf("finger seed %d: lag %.2f at 40 units/s, flick %.1f units/s, widest gap %.3f\n",
              GetParam(), lag, thrown, gap);
  EXPECT_LT(lag, 0.5f);
  EXPECT_GE(thrown, 30);
  EXPECT_LT(gap, 0.05f);
}

// A finger that jumps across the screen in one frame, there and back.
TEST_P(Finger, NoJointComesApartWhenTheFingerJumps) {
  host::Object* man = world.find("Stick2(Clone)");
  Vec2 at = stickman::part(man, stickman::kLowerArm)->position().xy();
  pointer("move", at);
  pointer("down", at);
  float gap = 0;
  for (Vec2 to : {at + Vec2{6, 5}, at + Vec2{-4, 2}, at + Vec2{3, 8}, at}) {
    pointer("move", to);
    for (int i = 0; i < 20; ++i) {
      run("frames 1\n");
      gap = std::max(gap, widestGap(man));
    }
  }
  pointer("up", at);
  std::printf("finger seed %d: widest gap %.3f when it jumps\n", GetParam(), gap);
  EXPECT_LT(gap, 0.05f);
  EXPECT_TRUE(man->get<stick>()->joint);
}

// Carried over the hot plate, held still a moment, let go: how far he drifts as he falls.
TEST_P(Finger, ALetGoStickmanFallsStraightDownOntoTheHazardUnderIt) {
  run("spawn ringla1 9 -3.8\nframes 20\n");
  host::Object* man = world.find("Stick3(Clone)");
  host::Object* torso = stickman::part(man, stickman::kTorso);
  Vec2 at = torso->position().xy();
  pointer("move", at);
  pointer("down", at);
  Vec2 over{9, 1.5f};
  for (int i = 1; i <= 30; ++i) pointer("move", at + (over - at) * (i / 30.0f));
  run("frames 20\n");
  pointer("up", over);
  float startX = torso->position().x, drift = 0;
  for (int i = 0; i < 60; ++i) {
    run("frames 1\n");
    drift = std::max(drift, std::fabs(torso->position().x - startX));
  }
  std::printf("finger seed %d: drifts %.2f sideways as he falls\n", GetParam(), drift);
  EXPECT_LT(drift, 0.1f) << "a stickman is some 0.5 units wide";
}

// Snatched by a part and pressed down into the ground at 40 units/s, then held there for a
// second: the finger must not crush him between itself and the floor.
using PartAndSeed = std::tuple<stickman::Part, int>;
using Pressed = FingerOn<PartAndSeed>;
TEST_P(Pressed, AStickmanPressedIntoTheGroundStaysWhole) {
  host::Object* man = world.find("Stick(Clone)");
  Vec2 at = stickman::part(man, std::get<0>(GetParam()))->position().xy();
  pointer("move", at);
  pointer("down", at);
  Vec2 finger = at;
  float gap = 0;
  while (finger.y > scene::kGroundTop - 1) {
    finger.y -= kFingerSpeed * kFrame;
    pointer("move", finger);
    gap = std::max(gap, widestGap(man));
  }
  for (int i = 0; i < 60; ++i) {
    run("frames 1\n");
    gap = std::max(gap, widestGap(man));
  }
  pointer("up", finger);
  std::printf("finger seed %d: widest gap %.3f pressed into the ground by part %zu\n",
              seedOf(GetParam()), gap, static_cast<size_t>(std::get<0>(GetParam())));
  EXPECT_LT(gap, 0.05f);
  EXPECT_TRUE(man->get<stick>()->joint);
}

std::string pressedName(const ::testing::TestParamInfo<PartAndSeed>& i) {
  const char* names[] = {"head", "torso", "pelvis", "upperArm", "hand"};
  return std::string(names[std::get<0>(i.param)]) + "_seed" + std::to_string(std::get<1>(i.param));
}
INSTANTIATE_TEST_SUITE_P(Seeds, Pressed,
                         ::testing::Combine(::testing::Values(stickman::kLowerArm, stickman::kHead,
                                                              stickman::kTorso),
                                            ::testing::Range(1, 6)),
                         pressedName);

INSTANTIATE_TEST_SUITE_P(Seeds, Finger, ::testing::Range(1, 6),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return "seed" + std::to_string(i.param);
                         });

}  // namespace
