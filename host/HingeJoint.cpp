#include "host/HingeJoint.h"

#include <algorithm>
#include <cmath>

#include "host/Object.h"
#include "host/Physics.h"
#include "host/World.h"

namespace host {

void steerSpring(b2RevoluteJoint* j, float gain, float rest, float maxSpeed) {
  // A joint between two resting bodies stays as it is, so they can go on resting.
  if (!j->IsMotorEnabled() || !(j->GetBodyA()->IsAwake() || j->GetBodyB()->IsAwake())) return;
  float angle = j->GetJointAngle() * kRadToDeg;
  float speed = std::fabs(angle) < rest ? 0.0f : -angle * gain;
  speed = std::clamp(speed, -maxSpeed, maxSpeed) * kDegToRad;
  // Box2D wakes both bodies whenever a motor's speed changes. A stickman held off its pose
  // (leaning on another, or on the ground) drifts by a hair each step; were each hair passed
  // on, it would never fall asleep. Within the tolerance the motor keeps the speed it has.
  if (speed != 0 && std::fabs(speed - j->GetMotorSpeed()) < kSpringSpeedTolerance * kDegToRad)
    return;
  j->SetMotorSpeed(speed);
}

void HingeJoint::fields(Fields& f) {
  Joint::fields(f);
  bool motor = useMotor;
  f("motor", motor);
  if (motor != useMotor) setUseMotor(motor);
  f("motorSpeed", motorSpeed);
  f("maxMotorTorque", maxMotorTorque);
  f("useLimits", useLimits);
  f("lowerAngle", lowerAngle);
  f("upperAngle", upperAngle);
  f("springGain", springGain);
  f("springRest", springRest);
  f("springMaxSpeed", springMaxSpeed);
  if (auto* j = static_cast<b2RevoluteJoint*>(joint_)) {
    j->SetMotorSpeed(motorSpeed * kDegToRad);
    j->SetMaxMotorTorque(maxMotorTorque);
    j->EnableLimit(useLimits);
    j->SetLimits(lowerAngle * kDegToRad, upperAngle * kDegToRad);
  }
  rewatch();
}

b2Joint* HingeJoint::createJoint(b2Body* own, b2Body* other, b2Vec2 a, b2Vec2 b) {
  b2RevoluteJointDef def;
  def.bodyA = own;
  def.bodyB = other;
  def.localAnchorA = own->GetLocalPoint(a);
  def.localAnchorB = other->GetLocalPoint(b);
  def.referenceAngle = other->GetAngle() - own->GetAngle();
  def.collideConnected = enableCollision;
  def.enableMotor = useMotor;
  def.motorSpeed = motorSpeed * kDegToRad;
  def.maxMotorTorque = maxMotorTorque;
  def.enableLimit = useLimits;
  def.lowerAngle = lowerAngle * kDegToRad;
  def.upperAngle = upperAngle * kDegToRad;
  return world().physics().b2().CreateJoint(&def);
}

// A spring steers the motor: whatever is set from code, the spring has the last word.
void HingeJoint::setUseMotor(bool on) {
  useMotor = on;
  if (auto* j = static_cast<b2RevoluteJoint*>(joint_)) j->EnableMotor(on);
  if (joint_ && springGain > 0) world().physics().resteer(this);
}

void HingeJoint::setMotor(float speedDegrees, float maxTorque) {
  motorSpeed = speedDegrees;
  maxMotorTorque = maxTorque;
  if (auto* j = static_cast<b2RevoluteJoint*>(joint_)) {
    j->SetMotorSpeed(speedDegrees * kDegToRad);
    j->SetMaxMotorTorque(maxTorque);
  }
  if (joint_ && springGain > 0) world().physics().resteer(this);
}

void HingeJoint::setLimits(bool on, float lower, float upper) {
  useLimits = on;
  lowerAngle = lower;
  upperAngle = upper;
  if (auto* j = static_cast<b2RevoluteJoint*>(joint_)) {
    j->EnableLimit(on);
    j->SetLimits(lower * kDegToRad, upper * kDegToRad);
  }
}

void HingeJoint::setSpring(float gain, float rest, float maxSpeed) {
  springGain = gain;
  springRest = rest;
  springMaxSpeed = maxSpeed;
  rewatch();
}

float HingeJoint::jointAngle() const {
  auto* j = static_cast<b2RevoluteJoint*>(joint_);
  return j ? j->GetJointAngle() * kRadToDeg : 0;
}

}  // namespace host
