/*
 * Keeps a Box2D distance joint in step with the component's fields. createJoint() measures or
 * takes the length when the joint is built, and applyLength() carries later writes to the live
 * joint without building it again.
 */
#include "host/physics/DistanceJoint.h"

#include <algorithm>

#include "host/physics/Physics.h"
#include "host/core/World.h"

namespace host {

void DistanceJoint::fields(Fields& f) {
  Joint::fields(f);
  // Turned on for a live rope, it measures the rope again as a new one would be.
  f("autoConfigureDistance", autoConfigureDistance).onWrite([&] {
    if (auto* j = static_cast<b2DistanceJoint*>(joint_); j && autoConfigureDistance) {
      // Measured between the live anchors, and never below the slop, the smallest length the field
      // accepts.
      distance = std::max((j->GetAnchorB() - j->GetAnchorA()).Length(), b2_linearSlop);
      applyLength();
    }
  });
  f("distance", distance, Range::between(b2_linearSlop, kAnchorLimit)).onWrite([&] {
    applyLength();
  });
  f("maxDistanceOnly", maxDistanceOnly).onWrite([&] { applyLength(); });
}

void DistanceJoint::applyLength() {
  auto* j = static_cast<b2DistanceJoint*>(joint_);
  if (!j) return;
  j->SetLength(distance);
  j->SetMaxLength(distance);
  j->SetMinLength(maxDistanceOnly ? 0.0f : distance);
  // Sleeping bodies would not react to the new length until something else woke them.
  j->GetBodyA()->SetAwake(true);
  j->GetBodyB()->SetAwake(true);
}

b2Joint* DistanceJoint::createJoint(b2Body* own, b2Body* other, b2Vec2 a, b2Vec2 b) {
  // A rebuild keeps the known length; measuring a slack rope again would shorten it.
  if (autoConfigureDistance && !rebuilding_) distance = std::max((b - a).Length(), b2_linearSlop);
  b2DistanceJointDef def;
  def.bodyA = own;
  def.bodyB = other;
  def.localAnchorA = own->GetLocalPoint(a);
  def.localAnchorB = other->GetLocalPoint(b);
  def.collideConnected = enableCollision;
  def.length = distance;
  def.maxLength = distance;
  // With distance 3 a rope moves freely from 0 to 3, while a rod has both limits at 3.
  def.minLength = maxDistanceOnly ? 0.0f : distance;
  def.stiffness = 0;  // rigid at its limits, slack inside them
  def.damping = 0;
  return world().physics().b2().CreateJoint(&def);
}

}  // namespace host
