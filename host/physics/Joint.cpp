/*
 * Carries a joint component through its life: building the Box2D joint when both bodies are ready,
 * and removing it on deactivation, removal or reconnection. Derived classes supply createJoint(),
 * while build() finds the bodies and anchors for them. When build() returns false the joint is
 * handed to the physics as pending. The physics is also told which joints to watch, and again when
 * the break force changes.
 */
#include "host/physics/Joint.h"

#include <cmath>

#include "host/core/Object.h"
#include "host/physics/Physics.h"
#include "host/physics/Rigidbody.h"
#include "host/core/World.h"

namespace host {

// A live joint follows its fields as they are written: the break force and the connection at
// once, the anchors and the collision flag by building the Box2D joint again.
void Joint::fields(Fields& f) {
  f("connectedBody", connectedBody).onWrite([&] { setConnectedBody(connectedBody.get()); });
  auto rebuilt = [&] { rebuild(); };
  f("anchor", anchor, Range::between(-kAnchorLimit, kAnchorLimit)).onWrite(rebuilt);
  f("connectedAnchor", connectedAnchor, Range::between(-kAnchorLimit, kAnchorLimit))
      .onWrite(rebuilt);
  f("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor).onWrite(rebuilt);
  f("enableCollision", enableCollision).onWrite(rebuilt);
  float force = breakForce_;
  f("breakForce", force, Range::atLeast(0)).onWrite([&] { setBreakForce(force); });
}

void Joint::rebuild() {
  if (!joint_) return;  // not built yet: the fields are read when it is
  // Tells createJoint() to keep what it measured the first time, such as a rope's length or a
  // hinge's zero angle.
  rebuilding_ = true;
  // Has to come before build(), which does nothing while a joint exists.
  destroyJoint();
  if (!build()) world().physics().addPendingJoint(this);
  rebuilding_ = false;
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
  // The old joint goes even when rb is null, which is how a joint is disconnected.
  destroyJoint();
  connectedBody = Ref<Rigidbody>(rb);
  if (isAwake() && object().activeInHierarchy() && rb) {
    if (autoConfigureConnectedAnchor) connectedAnchor = {};
    if (!build()) world().physics().addPendingJoint(this);
  }
}

// False means only that a body is missing or the other object is inactive, so another try is
// worthwhile. True covers both a built joint and nothing to do, including no connected body.
bool Joint::build() {
  Physics& physics = world().physics();
  if (joint_ || !physics.alive() || !isAwake() || !object().activeInHierarchy()) return true;
  Rigidbody* own = object().get<Rigidbody>();
  Rigidbody* other = connectedBody.get();
  if (!own || !other) return true;  // nothing to join: stays idle
  if (!own->body() || !other->body() || !other->object().activeInHierarchy()) return false;
  b2Vec2 a = own->body()->GetWorldPoint({anchor.x, anchor.y});
  // Puts both anchors at one world point. With unrotated bodies at (2,0) and (5,0) and anchor
  // (1,0), that point is (3,0) and connectedAnchor becomes (-2,0).
  if (autoConfigureConnectedAnchor) {
    b2Vec2 local = other->body()->GetLocalPoint(a);
    connectedAnchor = {local.x, local.y};
  }
  b2Vec2 b = other->body()->GetWorldPoint({connectedAnchor.x, connectedAnchor.y});
  joint_ = createJoint(own->body(), other->body(), a, b);
  // Lets code that holds only the Box2D joint find this component.
  joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
  onJointBuilt();
  physics.watchJoint(this);
  physics.noteChange();
  return true;
}

// May be called at any time, joint or not. onJointGone() runs while joint_ is still set, and the
// pointer is dropped even if the physics has gone.
void Joint::destroyJoint() {
  Physics& physics = world().physics();
  if (physics.alive()) physics.unwatchJoint(this);
  watched_ = false;
  if (joint_) onJointGone();
  if (joint_ && physics.alive()) {
    physics.b2().DestroyJoint(joint_);
    physics.noteChange();
  }
  joint_ = nullptr;
}

void Joint::setBreakForce(float newtons) {
  breakForce_ = newtons;
  rewatch();
}

void Joint::rewatch() {
  if (joint_ && world().physics().alive()) world().physics().watchJoint(this);
}

}  // namespace host
