#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Vec.h"

namespace host {
class Rigidbody;
}

/// The finger anchor: a kinematic body that follows the pointer and carries the grab hinge.
/// Holding something, it chases the finger as a hand would, with a bounded acceleration and
/// never far ahead of the point it holds, so a finger that jumps across the screen cannot pull
/// a held stickman apart.
class MouseHinge : public host::BehaviourOf<MouseHinge> {
 public:
  host::Vec3 s;
  /// Units per second per second the anchor may speed up or slow down by while it holds.
  float maxAcceleration = 250;
  /// Fastest the anchor moves while it holds, units per second.
  float maxSpeed = 15;
  /// Farthest the anchor runs ahead of the point it holds, in units.
  float leash = 0.1f;

  void fields(host::Fields& f) override {
    f("s", s);
    f("maxAcceleration", maxAcceleration);
    f("maxSpeed", maxSpeed);
    f("leash", leash);
  }
  void update() override;

 private:
  host::Vec2 chase(host::Rigidbody& anchor, host::Vec2 finger);
  host::Vec2 velocity_;
};
