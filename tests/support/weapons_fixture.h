#pragma once
// A small world for the weapon suites: the shipped art and sounds, a camera with the world
// controller, the weapon and stickman templates of the real scene builders, and pinned target
// stickmen (fixed parts, so hits land where they are aimed). Nothing hangs from a finger: a weapon
// is "held" by setting its grab flag.

#include <gtest/gtest.h>

#include <string>

#include "director/display.h"
#include "host/audio/AudioSource.h"
#include "host/core/Assets.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/Rigidbody.h"
#include "host/render/Camera.h"
#include "scene/Bootstrap.h"
#include "scene/SpawnCopy.h"
#include "scene/StickmenTemplates.h"
#include "scene/WeaponTemplates.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/stick.h"
#include "stickmen/stickPress.h"
#include "weapons/metak1.h"
#include "weapons/puska.h"

namespace game_test {

class WeaponsWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    scene::loadGameAssets(assets);
    world.setAssets(&assets);
    host::Object* cam = world.create("Main Camera");
    cam->setTag("MainCamera");
    cam->setLocalPosition({0, 0, -10});
    cam->add<host::Camera>();
    board = cam->add<display>();
    board->stickDead = {assets.clip("cry1"), assets.clip("cry2")};
    host::Object* blood = world.create("blood");
    blood->setActive(false);
    board->krvObject = blood;
    scene::buildWeaponTemplates(world);
    stickTemplate_ = scene::buildStickmanTemplate(world, "Stick", "stick", 0);
    world.awakenPending();
  }

  /// A copy of a weapon template at a point, facing `angle`, floating (no gravity).
  host::Object* spawn(const char* templateName, host::Vec2 at, bool held = true, float angle = 0) {
    host::Object* o = scene::spawnCopy(world, world.find(templateName), at, angle);
    o->get<host::Rigidbody>()->setGravityScale(0);
    o->get<stickPress>()->press = held;
    return o;
  }

  /// A real stickman (a copy of the "Stick" template) pinned in place, every part a fixed body,
  /// its torso's centre 0.68 above `hip`, where the suites' shots fly.
  stick* stickman(host::Vec2 hip) {
    host::Vec2 torso = stickman::part(stickTemplate_, stickman::kTorso)->position().xy() -
                       stickTemplate_->position().xy();
    host::Object* root =
        scene::spawnCopy(world, stickTemplate_, hip + host::Vec2{0, 0.68f} - torso);
    for (const auto& part : root->children())
      if (auto* body = part ? part->get<host::Rigidbody>() : nullptr)
        body->setBodyType(host::BodyType::fixed);
    return root->get<stick>();
  }

  host::Object* torsoOf(stick* s) { return stickman::part(&s->object(), stickman::kTorso); }

  /// What a collider of the weapon would be told on touching `other` at `point`.
  static host::Collision touching(host::Object* other, host::Vec2 point) {
    host::Collision c;
    c.object = other;
    c.collider = other->get<host::Collider>();
    c.points = {point};
    return c;
  }

  int count(const std::string& name) const {
    int n = 0;
    for (auto& o : world.objects())
      if (o && !o->isDestroyed() && o->name() == name) ++n;
    return n;
  }
  int bullets() const { return count("metak(Clone)"); }
  int bloodSplashes() const { return count("blood(Clone)"); }
  int sparks() const { return count("strujaEffect(Clone)"); }

  /// True when the stickman's voice is playing one of the two death cries.
  bool cried(stick* s) const {
    auto* voice = s->object().get<host::AudioSource>();
    return voice->isPlaying() &&
           (voice->clip == assets.clip("cry1") || voice->clip == assets.clip("cry2"));
  }

  /// Frames of one physics step each.
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.step(0.02f);
  }

  host::Assets assets;
  host::World world{7};
  display* board = nullptr;

 private:
  host::Object* stickTemplate_ = nullptr;
};

}  // namespace game_test
