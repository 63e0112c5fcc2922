#include "stickmen/GunArm.h"

#include <algorithm>
#include <cmath>

#include "host/core/Object.h"
#include "host/core/World.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/Rigidbody.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/stick.h"

namespace {
constexpr float kSteady = 4;  // degrees off at which the arm is held still
constexpr stickman::Part kArm[] = {stickman::kUpperArm, stickman::kWeaponHolder};

host::HingeJoint* hingeOf(host::Object& root, stickman::Part p) {
  host::Object* o = stickman::part(&root, p);
  return o ? o->get<host::HingeJoint>() : nullptr;
}
host::Rigidbody* bodyOf(host::Object& root, stickman::Part p) {
  host::Object* o = stickman::part(&root, p);
  return o ? o->get<host::Rigidbody>() : nullptr;
}
}  // namespace

void GunArm::awake() {
  stick_ = object().get<stick>();
  engaged_ = true;
}

// The motors bring the arm up; once the forearm is within a few degrees of level and the elbow
// nearly straight, the arm is turned the rest of the way and its two bodies keep their rotation,
// as the legs do while he stands, so it holds without a motor's give.
void GunArm::fixedUpdate() {
  stick* s = stick_.get();
  bool aiming = s && s->puskaActive && s->stay;
  // An unarmed stickman's arm is left to itself once it has been let go: most of a crowd.
  if (!aiming && !engaged_) return;
  engaged_ = aiming;
  host::HingeJoint* shoulder = hingeOf(object(), stickman::kUpperArm);
  host::HingeJoint* elbow = hingeOf(object(), stickman::kWeaponHolder);
  host::Object* hand = stickman::part(&object(), stickman::kWeaponHolder);
  if (!shoulder || !elbow || !hand) return;
  host::Rigidbody* forearm = bodyOf(object(), stickman::kWeaponHolder);
  bool held = forearm && forearm->freezeRotation;
  if (!aiming || held) {
    if (!aiming && held)
      for (stickman::Part p : kArm)
        if (host::Rigidbody* b = bodyOf(object(), p)) b->setFreezeRotation(false);
    // Held level, the shoulder keeps the torso square to the arm: free, the arm's weight out in
    // front rocks him on his hips for seconds. Let go, both hinges are free.
    if (aiming)
      lock(*shoulder);
    else if (shoulder->useMotor)
      shoulder->setUseMotor(false);
    if (elbow->useMotor) elbow->setUseMotor(false);
    return;
  }
  float off = host::deltaAngle(hand->rotation(), stickman::kAimingForearmAngle);
  float bend = elbow->jointAngle();
  if (std::fabs(off) < kSteady && std::fabs(bend) < kSteady) {
    squareUp(*shoulder, off);
    for (stickman::Part p : kArm)
      if (host::Rigidbody* b = bodyOf(object(), p)) b->setFreezeRotation(true);
    return;
  }
  turn(*shoulder, shoulder->jointAngle() - off);
  turn(*elbow, 0);
}

// Toward the angle at no more than `speed`, speeding up by no more than `spin` each second: at
// full speed at once, the heavy arm's swing up throws his torso back and forth on his hips.
void GunArm::turn(host::HingeJoint& hinge, float angle) {
  float wanted = std::clamp(gain * (angle - hinge.jointAngle()), -speed, speed);
  float was = hinge.useMotor ? hinge.motorSpeed : 0;
  float most = spin * world().time().fixedDeltaTime;
  hinge.setMotor(std::clamp(wanted, was - most, was + most), torque);
  if (!hinge.useMotor) hinge.setUseMotor(true);
}

// The last few degrees: the whole arm turns about the shoulder so the forearm lies level.
void GunArm::squareUp(host::HingeJoint& shoulder, float off) {
  b2Joint* joint = shoulder.b2();
  if (!joint) return;
  b2Vec2 pivot = joint->GetAnchorB();
  host::Vec2 at{pivot.x, pivot.y};
  for (stickman::Part p : kArm)
    if (host::Object* part = stickman::part(&object(), p)) {
      part->setPosition(at + (part->position().xy() - at).rotated(off));
      part->setRotation(part->rotation() + off);
    }
}

void GunArm::lock(host::HingeJoint& hinge) {
  if (hinge.useMotor && hinge.motorSpeed == 0 && hinge.maxMotorTorque == torque) return;
  hinge.setMotor(0, torque);
  if (!hinge.useMotor) hinge.setUseMotor(true);
}

STICKBOX_BEHAVIOUR(GunArm);
