/*
 * Builds the Box2D distance joint from this component's settings, when Joint calls for it with
 * both anchors in world space.
 */
#include "host/DistanceJoint.h"

#include <algorithm>

#include "host/Physics.h"
#include "host/World.h"

namespace host {

void DistanceJoint::fields(Fields& f) {
  Joint::fields(f);
  f("autoConfigureDistance", autoConfigureDistance);
  f("distance", distance);
  f("maxDistanceOnly", maxDistanceOnly);
}

b2Joint* DistanceJoint::createJoint(b2Body* own, b2Body* other, b2Vec2 a, b2Vec2 b) {
  // Overwrites the field with the measured gap: anchors at (0, 0) and (3, 4) give 5.
  if (autoConfigureDistance) distance = std::max((b - a).Length(), b2_linearSlop);
  b2DistanceJointDef def;
  def.bodyA = own;
  def.bodyB = other;
  def.localAnchorA = own->GetLocalPoint(a);
  def.localAnchorB = other->GetLocalPoint(b);
  def.collideConnected = enableCollision;
  def.length = distance;
  def.maxLength = distance;
  // With maxDistanceOnly the joint acts as a rope, free to shorten to 0.
  def.minLength = maxDistanceOnly ? 0.0f : distance;
  def.stiffness = 0;  // rigid at its limits, slack inside them
  def.damping = 0;
  return world().physics().b2().CreateJoint(&def);
}

}  // namespace host
