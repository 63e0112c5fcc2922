#pragma once
#include <vector>

#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"
#include "host/core/Vec.h"

namespace host {
class Object;
class Rigidbody;
}  // namespace host

/// The finger anchor: a kinematic body that follows the pointer and carries the grab hinge.
/// Holding something, it goes where the finger goes at the finger's own speed, with a pull whose
/// strength is bounded by what it holds (a force per kilogram of the held stickman or item), and
/// never far ahead of the point it holds, so a finger that jumps across the screen cannot pull a
/// held stickman apart. What it holds swings only a little (air drag while held), so it hangs
/// still under a finger that stops and falls straight down when let go.
class MouseHinge : public host::BehaviourOf<MouseHinge> {
 public:
  host::Vec3 s;
  /// Newtons per kilogram held: the most the anchor speeds up or slows down by, units/s².
  float maxAcceleration = 700;
  /// Fastest the anchor moves while it holds, units per second.
  float maxSpeed = 60;
  /// Farthest the anchor runs ahead of the point it holds, in units.
  float leash = 0.1f;
  /// How quickly the anchor closes the gap to the finger, per second.
  float catchUp = 25;
  /// Air drag on what the finger holds, a share of its speed a second.
  float heldDamping = 3;
  /// Box2D's velocity iterations while the finger holds something, and otherwise.
  int heldIterations = 24, freeIterations = 8;

  void fields(host::Fields& f) override {
    f("s", s);
    f("maxAcceleration", maxAcceleration);
    f("maxSpeed", maxSpeed);
    f("leash", leash);
    f("catchUp", catchUp);
    f("heldDamping", heldDamping);
    f("heldIterations", heldIterations);
    f("freeIterations", freeIterations);
  }
  void update() override;

 private:
  host::Vec2 chase(host::Rigidbody& anchor, host::Vec2 finger);
  void holdOnly(host::Object* held);
  void carryAlong(host::Vec2 acceleration);
  host::Vec2 velocity_;
  host::Vec2 lastFinger_;
  bool fingerKnown_ = false;
  struct Hung {
    host::Ref<host::Rigidbody> body;
    float damping;
  };
  host::Ref<host::Object> held_;
  std::vector<Hung> hung_;
};
