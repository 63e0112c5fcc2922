/*
 * Builds small physics scenes by hand and counts the callbacks a world makes. box() creates an
 * object with a body and a collider, ground() uses it for a fixed floor, and run() steps the world
 * so that a Probe added to an object can record what reaches it.
 */
#pragma once
#include <functional>

#include "host/core/Behaviour.h"
#include "host/core/BehaviourRegistry.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"
#include "host/physics/Rigidbody.h"
#include "host/core/World.h"

namespace game_test {

/// Builders for tiny hand-made scenes.
inline host::Object* box(host::World& w, const char* name, host::Vec2 at, host::Vec2 size,
                         host::BodyType type = host::BodyType::dynamic) {
  host::Object* o = w.create(name);
  o->setLocalPosition({at.x, at.y, 0});
  auto* rb = o->add<host::Rigidbody>();
  rb->bodyType = type;
  auto* c = o->add<host::Collider>();
  c->size = size;
  return o;
}

// The box is 1 high and placed by its centre, so half is taken off: with top 0 the centre lies at
// -0.5.
inline host::Object* ground(host::World& w, float top = 0) {
  return box(w, "ground", {0, top - 0.5f}, {100, 1}, host::BodyType::fixed);
}

inline void run(host::World& w, int frames, float dt = 1.0f / 60) {
  for (int i = 0; i < frames; ++i) w.step(dt);
}

/// A behaviour that records what the world tells it, for tests.
class Probe : public host::BehaviourOf<Probe> {
 public:
  int awakes = 0, enables = 0, starts = 0, updates = 0, fixedUpdates = 0;
  int collisions = 0, triggerEnters = 0, triggerStays = 0, jointBreaks = 0, destroys = 0;
  std::function<void(Probe&, const host::Collision&)> onHit;
  host::Ref<host::Object> link;

  // Only these two members are listed; the other counters and onHit stay outside the field
  // listing.
  void fields(host::Fields& f) override {
    f("updates", updates);
    f("link", link);
  }
  void awake() override { ++awakes; }
  void onEnable() override { ++enables; }
  void start() override { ++starts; }
  void update() override { ++updates; }
  void fixedUpdate() override { ++fixedUpdates; }
  void onCollisionEnter(const host::Collision& c) override {
    ++collisions;
    // Called after the count is raised, so the callback sees its own hit included. It may be left
    // empty.
    if (onHit) onHit(*this, c);
  }
  void onTriggerEnter(host::Collider&) override { ++triggerEnters; }
  void onTriggerStay(host::Collider&) override { ++triggerStays; }
  void onJointBreak(float) override { ++jointBreaks; }
  void onDestroy() override { ++destroys; }
};

}  // namespace game_test
