/*
 * Mirrors a component's settings into a Box2D body. Until onAwake makes the body, setters only
 * store their values, and the body definition picks them up; from then on they also pass each
 * change to Box2D. Calls that need work around a step, such as pushes, kinematic targets and
 * bullets, are registered with the world's Physics. Mass needs its own care: Box2D derives it from
 * the shapes, so refreshMass has to run again after whatever makes Box2D recompute it.
 */
#include "host/physics/Rigidbody.h"

#include "host/core/Object.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"

namespace host {

namespace {
// Any value other than kinematic or fixed becomes dynamic.
b2BodyType toB2(BodyType t) {
  switch (t) {
    case BodyType::kinematic:
      return b2_kinematicBody;
    case BodyType::fixed:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}
b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
}  // namespace

// Each field of a live body reaches Box2D as it is written; reading one changes nothing.
void Rigidbody::fields(Fields& f) {
  f("bodyType", bodyType, Range::between(0, 2)).onWrite([&] { setBodyType(bodyType); });
  f("mass", mass, kMassRange).onWrite([&] { setMass(mass); });
  f("gravityScale", gravityScale, Range::between(-kScaleLimit, kScaleLimit)).onWrite([&] {
    setGravityScale(gravityScale);
  });
  f("linearDamping", linearDamping, Range::between(0, kScaleLimit)).onWrite([&] {
    if (body_) body_->SetLinearDamping(linearDamping);
  });
  f("angularDamping", angularDamping, Range::between(0, kScaleLimit)).onWrite([&] {
    if (body_) body_->SetAngularDamping(angularDamping);
  });
  f("freezeRotation", freezeRotation).onWrite([&] { setFreezeRotation(freezeRotation); });
  f("bullet", bullet).onWrite([&] { setBullet(bullet); });
  // The speeds live in the body, so they are offered through local copies; the callbacks hold
  // references to these and must run before fields returns.
  Vec2 v = velocity();
  f("velocity", v, Range::between(-kSpeedLimit, kSpeedLimit)).onWrite([&] { setVelocity(v); });
  float w = angularVelocity();
  f("angularVelocity", w, Range::between(-kTurnLimit, kTurnLimit)).onWrite([&] {
    setAngularVelocity(w);
  });
}

void Rigidbody::onAwake() {
  Physics& physics = world().physics();
  b2BodyDef def;
  def.type = toB2(bodyType);
  Vec3 p = object().position();
  def.position = {p.x, p.y};
  def.angle = object().rotation() * kDegToRad;
  def.gravityScale = gravityScale;
  def.linearDamping = linearDamping;
  def.angularDamping = angularDamping;
  def.fixedRotation = freezeRotation;
  def.bullet = bullet;
  // Speeds set before the body existed take effect here.
  def.linearVelocity = toB2(pendingVelocity_);
  def.angularVelocity = pendingAngular_ * kDegToRad;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = physics.b2().CreateBody(&def);
  physics.addBody(this, p.xy(), object().rotation());
  object().noteBody(true);
  // A movePosition call made before there was a body could only set the flag, so the body is
  // queued now.
  if (moving_) physics.addMover(this);
  refreshMass();
}

void Rigidbody::onActiveChanged(bool active) {
  if (!body_) return;
  // The pose goes in before enabling, because Box2D enters the shapes into its broad phase where
  // the body stands at that moment.
  if (active) pushPose();
  body_->SetEnabled(active);
  world().physics().noteChange();
}

void Rigidbody::onRemoved() {
  if (!body_) return;
  Physics& physics = world().physics();
  // Once physics is shut down the body is not touched; only the pointer is dropped. Otherwise the
  // body leaves Physics' lists while it still exists, then is destroyed.
  if (physics.alive()) {
    physics.removeBody(this);
    physics.b2().DestroyBody(body_);
  }
  object().noteBody(false);
  body_ = nullptr;
}

Vec2 Rigidbody::velocity() const {
  if (!body_) return pendingVelocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody::setVelocity(Vec2 v) {
  pendingVelocity_ = v;
  if (!body_) return;
  body_->SetLinearVelocity(toB2(v));
  world().physics().watchSpeed(this);
}

float Rigidbody::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRadToDeg : pendingAngular_;
}

void Rigidbody::setAngularVelocity(float degreesPerSecond) {
  pendingAngular_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody::addForce(Vec2 force) {
  if (body_ && bodyType == BodyType::dynamic) world().physics().addPush(this, force);
}

void Rigidbody::addForceAtPosition(Vec2 force, Vec2 worldPoint) {
  // Goes straight to Box2D and wakes the body, bypassing the timed pushes of addForce; a force off
  // the centre of mass also turns the body.
  if (body_ && bodyType == BodyType::dynamic)
    body_->ApplyForce(toB2(force), toB2(worldPoint), true);
}

void Rigidbody::addTorque(float torque) {
  if (body_ && bodyType == BodyType::dynamic) body_->ApplyTorque(torque, true);
}

void Rigidbody::movePosition(Vec2 target) {
  // The flag keeps the body from being queued twice: calls for (1, 0) and then (2, 0) before a
  // step leave one entry with target (2, 0).
  if (!moving_ && body_) world().physics().addMover(this);
  moving_ = true;
  moveTarget_ = target;
}

void Rigidbody::setFreezeRotation(bool frozen) {
  freezeRotation = frozen;
  if (!body_) return;
  body_->SetFixedRotation(frozen);
  refreshMass();  // Box2D works the mass out anew from the shapes' density when this changes
  body_->SetAwake(true);  // a sleeping body would otherwise stay as it was
}

void Rigidbody::setBodyType(BodyType type) {
  bodyType = type;
  if (body_) {
    body_->SetType(toB2(type));
    world().physics().noteChange();
    // SetType makes Box2D recompute the mass from the shapes, so the chosen mass has to be put
    // back.
    refreshMass();
    body_->SetAwake(type != BodyType::fixed);
  }
}

void Rigidbody::setBullet(bool on) {
  bullet = on;
  if (body_) {
    body_->SetBullet(on);
    world().physics().noteBullet(this);
  }
}

void Rigidbody::setGravityScale(float scale) {
  gravityScale = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody::setMass(float kilograms) {
  mass = kilograms;
  refreshMass();
}

Vec2 Rigidbody::position() const {
  if (!body_) return object().position().xy();
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

void Rigidbody::refreshMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Starts again from the shapes' densities, so that the scaling below never builds on a mass set
  // earlier.
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  if (md.mass <= 0) {
    // No collider yet: a point mass with a small inertia.
    md.mass = mass;
    md.center = {0, 0};
    md.I = mass * 0.05f;
  } else {
    float k = mass / md.mass;
    // I about the centre scales with mass; GetMassData reports it about the body origin.
    float iCenter = md.I - md.mass * b2Dot(md.center, md.center);
    // Shapes of mass 2 with inertia 5 about the origin and a centre 1 away have 3 about the
    // centre; for a mass of 6 that becomes 3 * 3 + 6 * 1 = 15.
    md.I = iCenter * k + mass * b2Dot(md.center, md.center);
    md.mass = mass;
  }
  body_->SetMassData(&md);
}

void Rigidbody::pushPose() { world().physics().pushPose(*this); }

}  // namespace host
