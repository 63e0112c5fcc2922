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
/// Holding something, it goes where the finger goes, and the whole of what it holds (every part
/// of a held stickman) is carried along with it: each step every part takes the same change of
/// speed, so the body moves as one and its joints bear nothing of the drag. The hinge only keeps
/// the touched point on the finger. The carry speeds a body up by a bounded amount per kilogram,
/// and the anchor never runs far ahead of the point it holds, so a finger that jumps across the
/// screen or drags a stuck body cannot pull it apart, and one that presses it into the floor or
/// a wall does not crush it there. Let go, the body leaves with the finger's
/// speed: a flick throws, and under a finger that stands still it falls straight down.
class MouseHinge : public host::BehaviourOf<MouseHinge> {
 public:
  host::Vec3 s;
  /// The most the carry and the anchor speed up or slow down by, units/s² (newtons per kg).
  float maxAcceleration = 700;
  /// Fastest the anchor moves while it holds, units per second.
  float maxSpeed = 60;
  /// Farthest the anchor runs ahead of the point it holds, in units.
  float leash = 0.1f;
  /// Drag on what the finger holds, against the finger's own motion: a share of the speed it
  /// has apart from the finger, a second.
  float heldDamping = 3;
  /// Box2D's velocity iterations while the finger holds something, and otherwise.
  int heldIterations = 24, freeIterations = 8;
  /// And its position iterations: a body dragged by one part keeps its joints together only
  /// with more passes, which a crowd left to itself need not pay for each step.
  int heldPositionIterations = 8, freePositionIterations = 6;

  void fields(host::Fields& f) override {
    f("s", s);
    f("maxAcceleration", maxAcceleration);
    f("maxSpeed", maxSpeed);
    f("leash", leash);
    f("heldDamping", heldDamping);
    f("heldIterations", heldIterations);
    f("freeIterations", freeIterations);
    f("heldPositionIterations", heldPositionIterations);
    f("freePositionIterations", freePositionIterations);
  }
  void update() override;
  void fixedUpdate() override;

 private:
  struct Grip {
    host::Vec2 position, velocity;
  };
  host::Object* heldNow();
  void sampleFinger();
  host::Vec2 step(host::Rigidbody& anchor, host::Object& held);
  void noteTrail();
  host::Vec2 fingerAtStepStart() const;
  host::Vec2 closing(host::Vec2 gap) const;
  Grip gripOf(host::Object& held) const;
  host::Vec2 notInto(host::Vec2 change) const;
  void carry(host::Vec2 change);
  void holdOnly(host::Object* held);
  void letGo();
  host::Vec2 velocity_;
  host::Vec2 finger_, fingerVelocity_;
  double fingerTime_ = 0;
  float trail_ = 0;
  uint64_t fingerFrame_ = 0;
  bool fingerKnown_ = false;
  bool holding_ = false;
  struct Hung {
    host::Ref<host::Rigidbody> body;
    float damping;
  };
  host::Ref<host::Object> held_;
  std::vector<Hung> hung_;
};
