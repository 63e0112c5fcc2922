#pragma once
#include "host/Joint.h"

namespace host {

/// A pin between two bodies, with an optional motor and angle limits (degrees).
class HingeJoint : public ComponentOf<HingeJoint, Joint> {
 public:
  const char* typeName() const override { return "hinge"; }
  void fields(Fields& f) override;

  bool useMotor = false;
  float motorSpeed = 0;      ///< degrees per second
  float maxMotorTorque = 0;  ///< newton metres
  bool useLimits = false;
  float lowerAngle = 0;  ///< degrees, relative to the pose at creation
  float upperAngle = 0;

  void setUseMotor(bool on);
  void setMotor(float speedDegrees, float maxTorque);
  void setLimits(bool on, float lower, float upper);
  /// Current angle relative to the pose at creation, degrees.
  float jointAngle() const;

 protected:
  b2Joint* createJoint(b2Body* own, b2Body* other, b2Vec2 a, b2Vec2 b) override;
};

}  // namespace host
