#pragma once
// The whole game with the machines' templates: copies made where a test wants them, and the
// stickman parts a machine is touched by.

#include <string>

#include "host/audio/AudioSource.h"
#include "host/physics/Collider.h"
#include "host/physics/Rigidbody.h"
#include "scene/SpawnCopy.h"
#include "stickmen/StickmanParts.h"
#include "tests/support/GameFixture.h"

namespace game_test {

class MachinesWorld : public ::testing::Test {
 protected:
  void SetUp() override { g.frames(2); }

  host::Object* spawn(const std::string& name, host::Vec2 at, float angle = 0) {
    host::Object* original = g.find(name);
    EXPECT_NE(original, nullptr) << "no template " << name;
    if (!original) return nullptr;
    return scene::spawnCopy(g.world, original, at, angle);
  }
  /// A stickman standing alone far to the right of the starters.
  stick& standing(const char* kind = "Stick", float x = 12) {
    host::Object* man = spawn(kind, {x, -2.9f});
    g.frames(1);
    return g.stickOf(man);
  }
  static host::Collider& collider(stick& s, stickman::Part p) {
    return *stickman::part(&s.object(), p)->get<host::Collider>();
  }
  static bool cried(stick& s) { return s.object().get<host::AudioSource>()->isPlaying(); }
  size_t countNamed(const std::string& name) {
    size_t n = 0;
    while (g.find(name, n)) ++n;
    return n;
  }

  game_test::GameWorld g;
};

}  // namespace game_test
