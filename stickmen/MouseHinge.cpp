#include "stickmen/MouseHinge.h"

#include <algorithm>
#include <cmath>

#include "host/core/World.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/Physics.h"
#include "host/physics/Rigidbody.h"
#include "host/render/Camera.h"
#include "host/ui/Input.h"
#include "stickmen/stick.h"

namespace {
constexpr float kAnchorDepth = 100;
// The anchor, and so whatever hangs from it, stays inside the play area.
constexpr float kMinX = -25.18f, kMaxX = 25, kMinY = -5.7f, kMaxY = 17.76f;
// The share of the physics' longest trail behind the clock kept from one frame to the next.
constexpr float kTrailMemory = 0.99f;

host::Vec2 capped(host::Vec2 v, float most) {
  float length = v.magnitude();
  return length > most ? v * (most / length) : v;
}
// Of two changes, the smaller where they agree and none where they do not (per axis).
float minmod(float a, float b) {
  if (a * b <= 0) return 0;
  return std::fabs(a) < std::fabs(b) ? a : b;
}
host::Vec2 minmod(host::Vec2 a, host::Vec2 b) { return {minmod(a.x, b.x), minmod(a.y, b.y)}; }
}  // namespace

host::Object* MouseHinge::heldNow() {
  auto* hinge = object().get<host::HingeJoint>();
  return hinge ? hinge->connectedObject() : nullptr;
}

// Empty, or with the game paused, the anchor is simply wherever the finger is (what it carries
// while paused still reaches the bin). Holding in a running game, the steps move it.
void MouseHinge::update() {
  sampleFinger();
  noteTrail();
  auto* body = object().get<host::Rigidbody>();
  if (!body) return;
  host::Object* held = heldNow();
  holdOnly(held);
  if (held && world().time().playerSpeed > 0) return;
  velocity_ = {};
  body->movePosition(finger_);
}

void MouseHinge::fixedUpdate() {
  auto* body = object().get<host::Rigidbody>();
  if (!body) return;
  host::Object* held = heldNow();
  holdOnly(held);
  if (!held) return;
  sampleFinger();
  body->movePosition(step(*body, *held));
}

// Where the finger is, once a frame, and how fast it moves in game time.
void MouseHinge::sampleFinger() {
  const host::Time& time = world().time();
  if (fingerKnown_ && fingerFrame_ == time.frameCount) return;
  host::Camera* cam = world().mainCamera();
  if (!cam) return;
  host::Vec2 p = cam->screenToWorld(world().input().mousePosition());
  s = {p.x, p.y, cam->object().position().z + kAnchorDepth};
  host::Vec2 finger{host::clampf(p.x, kMinX, kMaxX), host::clampf(p.y, kMinY, kMaxY)};
  float frame = fingerKnown_ ? static_cast<float>(time.time - fingerTime_) : 0;
  fingerVelocity_ = frame > 0 ? (finger - finger_) / frame : host::Vec2{};
  finger_ = finger;
  fingerTime_ = time.time;
  fingerFrame_ = time.frameCount;
  fingerKnown_ = true;
}

// How far the physics has trailed the frame's clock after a frame of late (the most, slowly
// forgotten): frames without a step show the held point where the last step left it.
void MouseHinge::noteTrail() {
  const host::Time& time = world().time();
  float trail = static_cast<float>(time.time - (time.fixedTime + time.fixedDeltaTime));
  trail_ = std::max(std::clamp(trail, 0.0f, time.fixedDeltaTime), trail_ * kTrailMemory);
}

// Where the finger was when this step starts, on its way at its speed (a step runs behind the
// frame's clock by what is left of a step). The anchor aims half the physics' trail ahead of
// that, so that the held point is shown as near the finger in the frames between two steps as
// right after one.
host::Vec2 MouseHinge::fingerAtStepStart() const {
  const host::Time& time = world().time();
  float ahead = static_cast<float>(time.fixedTime - time.time) + trail_ / 2;
  return finger_ + fingerVelocity_ * ahead;
}

// The touched point of the held body, and how fast it moves.
MouseHinge::Grip MouseHinge::gripOf(host::Object& held) const {
  auto* hinge = object().get<host::HingeJoint>();
  host::Vec2 r = hinge->connectedAnchor.rotated(held.rotation());
  Grip g{held.position().xy() + r, {}};
  if (auto* body = held.get<host::Rigidbody>()) {
    float spin = body->angularVelocity() * host::kDegToRad;
    g.velocity = body->velocity() + host::Vec2{-r.y, r.x} * spin;
  }
  return g;
}

// How fast the anchor closes a gap to the finger (on top of the finger's own speed): all of it
// in one step when it is small, otherwise no faster than it can still stop in.
host::Vec2 MouseHinge::closing(host::Vec2 gap) const {
  float dt = world().time().fixedDeltaTime, distance = gap.magnitude();
  if (distance <= 0) return {};
  // The fastest speed from which braking, one step at a time, still stops within the gap.
  float brake = maxAcceleration * dt / 2;
  float stoppable = std::sqrt(2 * maxAcceleration * distance + brake * brake) - brake;
  float speed = std::min(distance / dt, stoppable);
  return gap * (speed / distance);
}

// Where the anchor goes in this step: toward the finger, speeding up no faster than the carry
// can take the held body along, and never more than the leash ahead of where the held point
// goes, so that a body that is stuck (pinned to the floor, caught on a wall) keeps the anchor
// waiting by it rather than being pulled apart.
host::Vec2 MouseHinge::step(host::Rigidbody& anchor, host::Object& held) {
  float dt = world().time().fixedDeltaTime;
  float most = maxAcceleration * dt;
  host::Vec2 at = anchor.object().position().xy();
  host::Vec2 wanted = capped(fingerVelocity_ + closing(fingerAtStepStart() - at), maxSpeed);
  host::Vec2 before = velocity_;
  velocity_ = velocity_ + capped(wanted - velocity_, most);
  Grip grip = gripOf(held);
  // Held against the floor or a wall, the anchor presses on no faster than the held point goes
  // that way: the rigid pin would crush the body between the two.
  velocity_ = grip.velocity + notInto(velocity_ - grip.velocity);
  host::Vec2 change = capped(minmod(velocity_ - before, velocity_ - grip.velocity), most);
  change = notInto(change);
  carry(change);
  host::Vec2 gripNext = grip.position + (grip.velocity + change) * dt;
  host::Vec2 next = at + velocity_ * dt;
  host::Vec2 ahead = next - gripNext;
  if (ahead.magnitude() > leash) {
    next = gripNext + ahead.normalized() * leash;
    velocity_ = (next - at) / dt;
  }
  return next;
}

// Of a change of speed for the whole held body, what does not drive any of its parts into what
// they touch that does not give way: a body standing on the floor is not carried down into it.
host::Vec2 MouseHinge::notInto(host::Vec2 change) const {
  for (const Hung& h : hung_) {
    host::Rigidbody* rb = h.body.get();
    if (!rb || !rb->body()) continue;
    for (b2ContactEdge* e = rb->body()->GetContactList(); e; e = e->next) {
      b2Contact* c = e->contact;
      if (e->other->GetType() != b2_staticBody || !c->IsTouching() || !c->IsEnabled() ||
          c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())
        continue;
      b2WorldManifold m;
      c->GetWorldManifold(&m);
      b2Vec2 out = c->GetFixtureB()->GetBody() == rb->body() ? m.normal : -m.normal;
      host::Vec2 n{out.x, out.y};
      if (float into = host::Vec2::dot(change, n); into < 0) change = change - n * into;
    }
  }
  return change;
}

// Every part of what the finger holds takes the same change of speed, and what it moves apart
// from the finger is damped: the body goes with the finger as one and swings only a little.
void MouseHinge::carry(host::Vec2 change) {
  float keep = 1 / (1 + heldDamping * world().time().fixedDeltaTime);
  b2Vec2 with{velocity_.x, velocity_.y};
  for (Hung& h : hung_)
    if (host::Rigidbody* rb = h.body.get(); rb && rb->body()) {
      b2Body* body = rb->body();
      b2Vec2 v = body->GetLinearVelocity() + b2Vec2{change.x, change.y};
      body->SetLinearVelocity(with + keep * (v - with));
      body->SetAwake(true);
    }
}

// What the finger holds (a whole stickman when it holds one of his parts) is carried while it
// is held; what it lets go gets its own air drag back, and is swept against the walls while it
// flies.
void MouseHinge::holdOnly(host::Object* held) {
  // A held part that is gone (binned, cut away) is let go like one the finger left.
  if (held == held_.get() && (held || !holding_)) return;
  letGo();
  holding_ = held != nullptr;
  held_ = host::Ref<host::Object>(held);
  // The joints of a body held by one part are solved more closely while it is held, so that
  // they do not stand apart; the rest of the time the usual count serves.
  world().physics().velocityIterations = held ? heldIterations : freeIterations;
  world().physics().positionIterations = held ? heldPositionIterations : freePositionIterations;
  if (!held) return;
  velocity_ = gripOf(*held).velocity;
  host::Object* whole = held->parent() && held->parent()->get<stick>() ? held->parent() : held;
  for (host::Rigidbody* rb : whole->getInChildren<host::Rigidbody>()) {
    if (!rb->body() || rb->body()->GetType() != b2_dynamicBody) continue;
    hung_.push_back({host::Ref<host::Rigidbody>(rb), rb->linearDamping});
    rb->body()->SetLinearDamping(0);
  }
}

// The body leaves with the finger's speed: its centre of mass takes the anchor's velocity,
// what it turns and swings about that centre it keeps. A flick throws it; under a finger that
// stood still it falls straight down.
void MouseHinge::letGo() {
  float mass = 0;
  b2Vec2 momentum{0, 0};
  for (Hung& h : hung_)
    if (host::Rigidbody* rb = h.body.get(); rb && rb->body()) {
      mass += rb->body()->GetMass();
      momentum += rb->body()->GetMass() * rb->body()->GetLinearVelocity();
    }
  b2Vec2 change =
      mass > 0 ? b2Vec2{velocity_.x, velocity_.y} - (1 / mass) * momentum : b2Vec2{0, 0};
  for (Hung& h : hung_)
    if (host::Rigidbody* rb = h.body.get(); rb && rb->body()) {
      rb->body()->SetLinearDamping(h.damping);
      rb->body()->SetLinearVelocity(rb->body()->GetLinearVelocity() + change);
      world().physics().watchSpeed(rb);
    }
  hung_.clear();
  velocity_ = {};
}

STICKBOX_BEHAVIOUR(MouseHinge);
