// The ground, the walls and the ceiling hold whatever hits them, however fast: a stickman and a
// pistol shot at 150 units/s, straight or by a push, end inside the walled arena.

#include <gtest/gtest.h>

#include <string>

#include "host/physics/Rigidbody.h"
#include "tests/support/ArenaFixture.h"

namespace {

using game_test::Arena;

struct Shot {
  const char* name;
  host::Vec2 direction;
  const char* what;  // a template
  bool pushed;       // by a force for one step, or by its velocity set
};

std::string shotName(const testing::TestParamInfo<Shot>& info) { return info.param.name; }

class ArenaWalls : public Arena, public testing::TestWithParam<Shot> {};

constexpr float kSpeed = 150;

// A part crushed against the ground by the rest of its body may sink in a little for a frame.
bool inside(host::Vec2 p, float slack = 0) {
  return p.x > -scene::kWallInnerX - slack && p.x < scene::kWallInnerX + slack &&
         p.y > scene::kGroundTop - slack && p.y < scene::kCeilingY + slack;
}

TEST_P(ArenaWalls, HoldWhatIsShotAtThemAt150UnitsPerSecond) {
  const Shot& shot = GetParam();
  host::Object* thing = spawn(shot.what, {0, 4});
  frames(1);
  std::vector<host::Rigidbody*> bodies;
  if (auto* own = thing->get<host::Rigidbody>()) bodies.push_back(own);
  for (host::Object* part : thing->children())
    if (auto* body = part->get<host::Rigidbody>()) bodies.push_back(body);
  ASSERT_FALSE(bodies.empty());
  for (host::Rigidbody* body : bodies) {
    host::Vec2 v = shot.direction * kSpeed;
    if (shot.pushed)
      body->addForce(v * (body->mass / 0.02f));
    else
      body->setVelocity(v);
  }
  for (int i = 0; i < 60; ++i) {
    frames(1);
    for (host::Rigidbody* body : bodies)
      ASSERT_TRUE(inside(body->position(), 0.5f))
          << body->object().name() << " at " << body->position().x << ", " << body->position().y
          << " after " << i + 1 << " frames";
  }
  for (host::Rigidbody* body : bodies)
    EXPECT_TRUE(inside(body->position()))
        << body->object().name() << " ends at " << body->position().x << ", " << body->position().y;
}

INSTANTIATE_TEST_SUITE_P(GroundWallsAndCeiling, ArenaWalls,
                         testing::Values(Shot{"stickmanDown", {0, -1}, "Stick", false},
                                         Shot{"stickmanLeft", {-1, 0}, "Stick", false},
                                         Shot{"stickmanRight", {1, 0}, "Stick", false},
                                         Shot{"stickmanUp", {0, 1}, "Stick", false},
                                         Shot{"stickmanPushedLeft", {-1, 0}, "Stick", true},
                                         Shot{"stickmanPushedUp", {0, 1}, "Stick", true},
                                         Shot{"pistolDown", {0, -1}, "puska1", false},
                                         Shot{"pistolRight", {1, 0}, "puska1", false},
                                         Shot{"pistolUpAndLeft", {-0.6f, 0.8f}, "puska1", false},
                                         Shot{"pistolPushedDown", {0, -1}, "puska1", true},
                                         Shot{"pistolPushedRight", {1, 0}, "puska1", true}),
                         shotName);

}  // namespace
