#include "stickmen/GunArm.h"

#include <algorithm>
#include <cmath>

#include "host/core/Object.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/Rigidbody.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/stick.h"

namespace {
constexpr float kMostSpeed = 400;  // degrees per second
constexpr float kSteady = 2;       // degrees off at which the arm is held still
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

// The motors bring the arm up; once the forearm is level and the elbow straight the arm's two
// bodies keep their rotation, as the legs do while he stands, so it holds without a motor's
// give.
void GunArm::fixedUpdate() {
  stick* s = object().get<stick>();
  bool aiming = s && s->puskaActive && s->stay;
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
    for (host::HingeJoint* h : {shoulder, elbow})
      if (h->useMotor) h->setUseMotor(false);
    return;
  }
  float off = host::deltaAngle(hand->rotation(), stickman::kAimingForearmAngle);
  float bend = elbow->jointAngle();
  if (std::fabs(off) < kSteady && std::fabs(bend) < kSteady) {
    for (stickman::Part p : kArm)
      if (host::Rigidbody* b = bodyOf(object(), p)) b->setFreezeRotation(true);
    return;
  }
  turn(*shoulder, shoulder->jointAngle() - off);
  turn(*elbow, 0);
}

void GunArm::turn(host::HingeJoint& hinge, float angle) {
  float speed = std::clamp(gain * (angle - hinge.jointAngle()), -kMostSpeed, kMostSpeed);
  hinge.setMotor(speed, torque);
  if (!hinge.useMotor) hinge.setUseMotor(true);
}

STICKBOX_BEHAVIOUR(GunArm);
