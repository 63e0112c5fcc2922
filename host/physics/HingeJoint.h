#pragma once
#include "host/physics/Joint.h"

namespace host {

/// One step of a hinge spring: steers the joint's motor back toward angle 0 at `gain` degrees
/// per second per degree off, not at all within `rest` degrees, at most `maxSpeed`. A joint
/// whose motor is off, or whose bodies both rest, is left alone.
void steerSpring(b2RevoluteJoint* joint, float gain, float rest, float maxSpeed);

/// A pin between two bodies, with an optional motor and angle limits (degrees).
class HingeJoint : public ComponentOf<HingeJoint, Joint> {
 public:
  const char* typeName() const override { return "hinge"; }
  void fields(Fields& f) override;

  static constexpr double kTurnLimit = 1e6;  ///< degrees, and degrees per second

  bool useMotor = false;
  float motorSpeed = 0;      ///< degrees per second
  float maxMotorTorque = 0;  ///< newton metres
  bool useLimits = false;
  float lowerAngle = 0;  ///< degrees, relative to the pose at creation
  float upperAngle = 0;
  // With a gain, the physics steers the motor for every step as steerSpring() says;
  // `motorSpeed` keeps what was set from code.
  float springGain = 0;
  float springRest = 0;
  float springMaxSpeed = 0;

  void setUseMotor(bool on);
  void setMotor(float speedDegrees, float maxTorque);
  void setLimits(bool on, float lower, float upper);
  void setSpring(float gain, float rest, float maxSpeed);
  /// Current angle relative to the pose at creation, degrees.
  float jointAngle() const;

 protected:
  b2Joint* createJoint(b2Body* own, b2Body* other, b2Vec2 a, b2Vec2 b) override;
  JointSpring spring() const override { return {springGain, springRest, springMaxSpeed}; }

 private:
  float referenceAngle_ = 0;  ///< radians between the bodies when first built: angle 0
};

}  // namespace host
