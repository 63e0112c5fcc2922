#pragma once
#include <box2d/box2d.h>

#include "host/core/Component.h"
#include "host/core/Vec.h"

namespace host {

enum class BodyType { dynamic = 0, kinematic = 1, fixed = 2 };

class Rigidbody;
template <>
inline constexpr unsigned kindBit<Rigidbody> = Component::kindRigidbody;

/// A rigid body on its object. The object takes the body's pose whenever its transform is read
/// (not after every step); moving the object from code teleports the body. Every field written
/// on a live body takes effect at once.
class Rigidbody : public ComponentOf<Rigidbody> {
 public:
  const char* typeName() const override { return "rigidbody"; }
  void fields(Fields& f) override;
  int awakeOrder() const override { return 0; }
  void onAwake() override;
  void onActiveChanged(bool active) override;
  void onRemoved() override;
  void onCloned() override {
    pendingVelocity_ = {};
    pendingAngular_ = 0;
    body_ = nullptr;
    moving_ = false;
    speedWatched_ = false;
  }

  /// What the physics takes: a mass it can work with, damping and gravity scales within a
  /// thousand, speeds far above anything a step can carry (Box2D moves a body at most two units
  /// a step whatever its speed).
  static constexpr Range kMassRange = Range::between(0.001, 1e6);
  static constexpr double kScaleLimit = 1000;
  static constexpr double kSpeedLimit = 1e5;  ///< units per second
  static constexpr double kTurnLimit = 1e6;   ///< degrees per second

  BodyType bodyType = BodyType::dynamic;
  float mass = 1;  ///< kilograms; the colliders only give the shape of the mass
  float gravityScale = 1;
  float linearDamping = 0;
  float angularDamping = 0.05f;
  bool freezeRotation = false;
  bool bullet = false;  ///< swept along its path each step; read when the body is made

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  /// A world-space force from the next physics step on, for `Physics::forceSeconds` of game
  /// time (one normal step; never an impulse).
  void addForce(Vec2 force);
  void addForceAtPosition(Vec2 force, Vec2 worldPoint);
  void addTorque(float torque);
  /// Kinematic bodies: reach this world point in the next step.
  void movePosition(Vec2 target);
  void setFreezeRotation(bool frozen);
  void setBodyType(BodyType type);
  void setGravityScale(float scale);
  void setMass(float kilograms);
  /// Swept along its path each step (small fast bodies).
  void setBullet(bool on);
  Vec2 position() const;
  bool isKinematic() const { return bodyType == BodyType::kinematic; }

  b2Body* body() const { return body_; }
  /// Recomputes mass data after colliders come or go.
  void refreshMass();

 private:
  friend class Physics;
  void pushPose();
  b2Body* body_ = nullptr;
  size_t physicsIndex_ = 0;
  bool moving_ = false;
  bool speedWatched_ = false;
  Vec2 moveTarget_;
  Vec2 pendingVelocity_;
  float pendingAngular_ = 0;
};

}  // namespace host
