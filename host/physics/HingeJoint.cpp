/*
 * Runs a Box2D revolute joint from fields given in degrees, converting to radians at the border.
 * Setters store their values first and then pass them to the joint if there is one, so they also
 * work before it is built. A spring is no force of its own: it sets the motor's speed from the
 * current angle, and needs the motor on and some torque to act.
 */
#include "host/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>

#include "host/core/Object.h"
#include "host/physics/Physics.h"
#include "host/core/World.h"

namespace host {

void steerSpring(b2RevoluteJoint* j, float gain, float rest, float maxSpeed) {
  // A joint between two resting bodies stays as it is, so they can go on resting.
  if (!j->IsMotorEnabled() || !(j->GetBodyA()->IsAwake() || j->GetBodyB()->IsAwake())) return;
  float angle = j->GetJointAngle() * kRadToDeg;
  // With gain 5, rest 2 and maxSpeed 90, an angle of 30 asks for -150 and gets -90, 10 gives -50,
  // and 1 gives 0. maxSpeed must not be negative, or the clamp's bounds would cross.
  float speed = std::fabs(angle) < rest ? 0.0f : -angle * gain;
  j->SetMotorSpeed(std::clamp(speed, -maxSpeed, maxSpeed) * kDegToRad);
}

void HingeJoint::fields(Fields& f) {
  Joint::fields(f);
  f("motor", useMotor).onWrite([&] { setUseMotor(useMotor); });
  // Speed and torque go to the joint together, so writing one sends the other's current value
  // again.
  auto motorSet = [&] { setMotor(motorSpeed, maxMotorTorque); };
  f("motorSpeed", motorSpeed, Range::between(-kTurnLimit, kTurnLimit)).onWrite(motorSet);
  f("maxMotorTorque", maxMotorTorque, Range::atLeast(0)).onWrite(motorSet);
  // Box2D takes limits only in order, so each bound is kept on its side of the other.
  auto limitsSet = [&] { setLimits(useLimits, lowerAngle, upperAngle); };
  f("useLimits", useLimits).onWrite(limitsSet);
  f("lowerAngle", lowerAngle, Range::between(-kTurnLimit, upperAngle)).onWrite(limitsSet);
  f("upperAngle", upperAngle, Range::between(lowerAngle, kTurnLimit)).onWrite(limitsSet);
  auto springSet = [&] { setSpring(springGain, springRest, springMaxSpeed); };
  f("springGain", springGain, Range::atLeast(0)).onWrite(springSet);
  f("springRest", springRest, Range::atLeast(0)).onWrite(springSet);
  f("springMaxSpeed", springMaxSpeed, Range::atLeast(0)).onWrite(springSet);
}

b2Joint* HingeJoint::createJoint(b2Body* own, b2Body* other, b2Vec2 a, b2Vec2 b) {
  b2RevoluteJointDef def;
  def.bodyA = own;
  def.bodyB = other;
  def.localAnchorA = own->GetLocalPoint(a);
  def.localAnchorB = other->GetLocalPoint(b);
  // Kept across a rebuild, so a hinge bent by 30 degrees still reads 30 afterwards; measured
  // again, that pose would become 0 and the limits would shift with it.
  if (!rebuilding_) referenceAngle_ = other->GetAngle() - own->GetAngle();
  def.referenceAngle = referenceAngle_;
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
  // The speed just set would otherwise replace the spring's on the live motor.
  if (joint_ && springGain > 0) world().physics().resteer(this);
}

void HingeJoint::setLimits(bool on, float lower, float upper) {
  useLimits = on;
  lowerAngle = lower;
  upperAngle = upper;
  if (auto* j = static_cast<b2RevoluteJoint*>(joint_)) {
    j->EnableLimit(on);
    // Callers must pass lower no greater than upper; only fields() keeps them in order.
    j->SetLimits(lower * kDegToRad, upper * kDegToRad);
  }
}

void HingeJoint::setSpring(float gain, float rest, float maxSpeed) {
  springGain = gain;
  springRest = rest;
  springMaxSpeed = maxSpeed;
  // Without a live joint this does nothing, and the stored values wait for the build.
  rewatch();
}

// Also 0 while there is no joint, so a zero alone does not prove the hinge is at its starting
// pose.
float HingeJoint::jointAngle() const {
  auto* j = static_cast<b2RevoluteJoint*>(joint_);
  return j ? j->GetJointAngle() * kRadToDeg : 0;
}

}  // namespace host
