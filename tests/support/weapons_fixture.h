#pragma once
// A small world for the weapon suites: the shipped art and sounds, a camera with the world
// controller, the weapon templates and pinned target stickmen (static parts, so hits land where
// they are aimed). Nothing hangs from a finger: a weapon is "held" by setting its grab flag.

#include <gtest/gtest.h>

#include <string>

#include "host/core/Assets.h"
#include "host/audio/AudioSource.h"
#include "host/render/Camera.h"
#include "host/physics/Collider.h"
#include "host/physics/Rigidbody.h"
#include "host/core/World.h"
#include "scene/Bootstrap.h"
#include "scene/SpawnCopy.h"
#include "scene/WeaponTemplates.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/stick.h"
#include "stickmen/stickPress.h"
#include "weapons/metak1.h"
#include "weapons/puska.h"
#include "director/display.h"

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
    world.awakenPending();
  }

  /// A copy of a weapon template at a point, facing `angle`, floating (no gravity).
  host::Object* spawn(const char* templateName, host::Vec2 at, bool held = true, float angle = 0) {
    host::Object* o = scene::spawnCopy(world, world.find(templateName), at, angle);
    o->get<host::Rigidbody>()->setGravityScale(0);
    o->get<stickPress>()->press = held;
    return o;
  }

  /// A stickman pinned in place, hip at `hip`: head (child 0), torso (child 1), legs (child 2).
  stick* stickman(host::Vec2 hip) {
    host::Object* root = world.create("target");
    root->setTag("stick");
    root->setLocalPosition({hip.x, hip.y, 0});
    root->add<host::AudioSource>();
    auto* s = root->add<stick>();
    part(root, "head", "glava", {0, 1.25f}, {0, 0})->radius = 0.25f;
    part(root, "torso", "telo1", {0, 0.68f}, {0.2f, 0.6f});
    part(root, "legs", "stick", {0, 0.15f}, {0.2f, 0.4f});
    world.awaken(root);
    return s;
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
  host::Collider* part(host::Object* root, const char* name, const char* tag, host::Vec2 at,
                       host::Vec2 size) {
    host::Object* o = world.create(name, root);
    o->setTag(tag);
    o->setLocalPosition({at.x, at.y, 0});
    o->add<host::Rigidbody>()->bodyType = host::BodyType::fixed;
    auto* c = o->add<host::Collider>();
    if (size.x == 0) c->shape = host::ShapeKind::circle;
    c->size = size;
    return c;
  }
};

}  // namespace game_test
