#pragma once
#include <box2d/box2d.h>

#include <limits>

#include "host/core/Component.h"
#include "host/core/Ref.h"
#include "host/core/Vec.h"

namespace host {

class Rigidbody;

/// A hinge's pull back toward its pose, as steerSpring() says; a gain of 0 is none.
struct JointSpring {
  float gain = 0, rest = 0, maxSpeed = 0;
};

class Joint;
template <>
inline constexpr unsigned kindBit<Joint> = Component::kindJoint;

/// What hinge and distance joints share: the body they join this object's body to, anchors,
/// and a break force above which the joint breaks (the object's behaviours are told).
class Joint : public Component {
 public:
  Joint() { markKind(kindJoint); }
  void fields(Fields& f) override;
  int awakeOrder() const override { return 2; }
  void onAwake() override;
  void onActiveChanged(bool active) override;
  void onRemoved() override;
  void onCloned() override {
    joint_ = nullptr;
    watched_ = false;
  }

  /// The farthest an anchor may lie from its body's origin, in local units.
  static constexpr double kAnchorLimit = 1e4;

  Ref<Rigidbody> connectedBody;
  Vec2 anchor;           ///< in this body's local frame
  Vec2 connectedAnchor;  ///< in the connected body's local frame
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;
  /// Above this reaction force (newtons) the joint breaks; infinite by default.
  float breakForce() const { return breakForce_; }
  void setBreakForce(float newtons);

  /// Joins to another body (or to nothing), rebuilding the joint at once.
  void setConnectedBody(Rigidbody* rb);
  Object* connectedObject() const;
  bool isJoined() const { return joint_ != nullptr; }
  b2Joint* b2() const { return joint_; }
  /// The joint vanished with one of its bodies.
  void forget() {
    onJointGone();
    joint_ = nullptr;
  }
  /// Builds the Box2D joint when both bodies exist; false to try again later.
  bool build();
  /// Builds a live joint again after a field that Box2D reads only at creation changed. It
  /// keeps what it measured when first built (a hinge's rest angle, a rope's length).
  void rebuild();

 protected:
  virtual b2Joint* createJoint(b2Body* own, b2Body* other, b2Vec2 worldAnchorOwn,
                               b2Vec2 worldAnchorOther) = 0;
  void destroyJoint();
  /// The Box2D joint was just made, or is about to go.
  virtual void onJointBuilt() {}
  virtual void onJointGone() {}
  virtual JointSpring spring() const { return {}; }
  /// The break force or the spring changed: the physics must hear of it before the next step.
  void rewatch();
  b2Joint* joint_ = nullptr;
  bool rebuilding_ = false;  ///< building again: keep what was measured the first time

 private:
  friend class Physics;
  float breakForce_ = std::numeric_limits<float>::infinity();
  bool watched_ = false;  ///< in the physics' list of joints it looks at after each step
  size_t watchIndex_ = 0;
};

}  // namespace host
