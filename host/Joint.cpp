/*
 * Keeps a Box2D joint in existence while its component is active and both ends have bodies.
 * build() makes it through the subclass's createJoint; if an end is not ready, the caller hands
 * the joint to Physics as pending. destroyJoint() undoes it on deactivation, removal or
 * reconnection.
 */
#include "host/Joint.h"

#include <cmath>

#include "host/Object.h"
#include "host/Physics.h"
#include "host/Rigidbody.h"
#include "host/World.h"

namespace host {

void Joint::fields(Fields& f) {
  RefBase before = connectedBody;
  f("connectedBody", connectedBody);
  f("anchor", anchor);
  f("connectedAnchor", connectedAnchor);
  f("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor);
  f("enableCollision", enableCollision);
  float force = breakForce_;
  f("breakForce", force);
  if (!(force == breakForce_)) setBreakForce(force);
  // A live joint whose connection is changed through its fields is rebuilt.
  if (joint_ && !before.sameTarget(connectedBody)) setConnectedBody(connectedBody.get());
}

void Joint::onAwake() {
  if (!build()) world().physics().addPendingJoint(this);
}

void Joint::onActiveChanged(bool active) {
  if (active) {
    if (!build()) world().physics().addPendingJoint(this);
  } else {
    destroyJoint();
  }
}

void Joint::onRemoved() { destroyJoint(); }

Object* Joint::connectedObject() const {
  Rigidbody* rb = connectedBody.get();
  return rb ? &rb->object() : nullptr;
}

void Joint::setConnectedBody(Rigidbody* rb) {
  destroyJoint();
  connectedBody = Ref<Rigidbody>(rb);
  if (isAwake() && object().activeInHierarchy() && rb) {
    if (autoConfigureConnectedAnchor) connectedAnchor = {};
    if (!build()) world().physics().addPendingJoint(this);
  }
}

// True means there is nothing to wait for: the joint exists, or has no reason to now. False means
// both ends are named but one lacks a body or the other is inactive, so it must be tried again.
bool Joint::build() {
  Physics& physics = world().physics();
  if (joint_ || !physics.alive() || !isAwake() || !object().activeInHierarchy()) return true;
  Rigidbody* own = object().get<Rigidbody>();
  Rigidbody* other = connectedBody.get();
  if (!own || !other) return true;  // nothing to join: stays idle
  if (!own->body() || !other->body() || !other->object().activeInHierarchy()) return false;
  b2Vec2 a = own->body()->GetWorldPoint({anchor.x, anchor.y});
  if (autoConfigureConnectedAnchor) {
    // With a at world (4, 1) and an unturned other body at (1, 1), connectedAnchor becomes (3, 0),
    // so both anchors start at the same point.
    b2Vec2 local = other->body()->GetLocalPoint(a);
    connectedAnchor = {local.x, local.y};
  }
  b2Vec2 b = other->body()->GetWorldPoint({connectedAnchor.x, connectedAnchor.y});
  joint_ = createJoint(own->body(), other->body(), a, b);
  // Leads from the Box2D joint back to this component.
  joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
  onJointBuilt();
  physics.watchJoint(this);
  return true;
}

void Joint::destroyJoint() {
  Physics& physics = world().physics();
  if (physics.alive()) physics.unwatchJoint(this);
  watched_ = false;
  // Runs while joint_ is still set, before Box2D destroys the joint.
  if (joint_) onJointGone();
  if (joint_ && physics.alive()) physics.b2().DestroyJoint(joint_);
  joint_ = nullptr;
}

void Joint::setBreakForce(float newtons) {
  breakForce_ = newtons;
  rewatch();
}

void Joint::rewatch() {
  // Without a joint nothing is needed, as build() calls watchJoint itself.
  if (joint_ && world().physics().alive()) world().physics().watchJoint(this);
}

}  // namespace host
