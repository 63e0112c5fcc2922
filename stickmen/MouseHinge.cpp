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
}  // namespace

void MouseHinge::update() {
  host::Camera* cam = world().mainCamera();
  if (!cam) return;
  host::Vec2 p = cam->screenToWorld(world().input().mousePosition());
  s = {p.x, p.y, cam->object().position().z + kAnchorDepth};
  auto* body = object().get<host::Rigidbody>();
  if (!body) return;
  auto* hinge = object().get<host::HingeJoint>();
  holdOnly(hinge ? hinge->connectedObject() : nullptr);
  host::Vec2 finger{host::clampf(s.x, kMinX, kMaxX), host::clampf(s.y, kMinY, kMaxY)};
  body->movePosition(chase(*body, finger));
}

// What the finger holds (a whole stickman when it holds one of his parts) takes the air drag of
// being held; what it lets go gets its own back, and is swept against the walls while it flies.
void MouseHinge::holdOnly(host::Object* held) {
  if (held == held_.get()) return;
  for (Hung& h : hung_)
    if (host::Rigidbody* rb = h.body.get()) {
      rb->linearDamping = h.damping;
      if (rb->body()) rb->body()->SetLinearDamping(h.damping);
      world().physics().watchSpeed(rb);
    }
  hung_.clear();
  held_ = host::Ref<host::Object>(held);
  // The joints of a body dragged about by one part are solved more closely while it is held,
  // so that they do not stand apart; the rest of the time the usual count serves.
  world().physics().velocityIterations = held ? heldIterations : freeIterations;
  if (!held) return;
  host::Object* whole = held->parent() && held->parent()->get<stick>() ? held->parent() : held;
  for (host::Rigidbody* rb : whole->getInChildren<host::Rigidbody>()) {
    hung_.push_back({host::Ref<host::Rigidbody>(rb), rb->linearDamping});
    rb->linearDamping = std::max(rb->linearDamping, heldDamping);
    if (rb->body()) rb->body()->SetLinearDamping(rb->linearDamping);
  }
}

// The hand speeds up the whole of what it holds, not only the part under the finger: every
// body of it takes the anchor's change of speed, so the joints in between are not stretched by
// having to pass the pull on, and a finger that starts off fast is kept up with.
void MouseHinge::carryAlong(host::Vec2 acceleration) {
  for (Hung& h : hung_)
    if (host::Rigidbody* rb = h.body.get()) rb->addForce(acceleration * rb->mass);
}

// Where the anchor goes in the next step. Empty, it is wherever the finger is. Holding, it
// moves with the finger and closes the gap to it, within its limits, and waits for a held body
// that is stuck (pinned to the floor, caught on a wall) rather than stretch the hinge: the pull
// on what it holds stays bounded, below what tears a joint.
host::Vec2 MouseHinge::chase(host::Rigidbody& anchor, host::Vec2 finger) {
  auto* hinge = object().get<host::HingeJoint>();
  host::Object* held = hinge ? hinge->connectedObject() : nullptr;
  host::Vec2 at = anchor.position();
  float frame = world().time().deltaTime;
  host::Vec2 fingerVelocity =
      fingerKnown_ && frame > 0 ? (finger - lastFinger_) / frame : host::Vec2{};
  lastFinger_ = finger;
  fingerKnown_ = true;
  // Paused, nothing it holds moves or is pulled: the anchor is simply where the finger is, so
  // that what the finger carries still reaches the bin.
  if (!held || world().time().playerSpeed <= 0) {
    velocity_ = {};
    return finger;
  }
  float dt = world().time().fixedDeltaTime;
  host::Vec2 wanted = fingerVelocity + (finger - at) * catchUp;
  if (wanted.magnitude() > maxSpeed) wanted = wanted.normalized() * maxSpeed;
  // Never past the finger in one step.
  host::Vec2 to = finger - at;
  if ((wanted * dt).magnitude() > to.magnitude() && fingerVelocity.magnitude() <= 0)
    wanted = to / dt;
  host::Vec2 change = wanted - velocity_;
  float most = maxAcceleration * dt;
  if (change.magnitude() > most) change = change.normalized() * most;
  velocity_ = velocity_ + change;
  host::Vec2 next = at + velocity_ * dt;
  // Never far ahead of where what it holds is going: a held body that is stuck keeps the anchor
  // waiting by it.
  host::Vec2 r = hinge->connectedAnchor.rotated(held->rotation());
  host::Vec2 grip = held->position().xy() + r;
  if (auto* body = held->get<host::Rigidbody>()) {
    float spin = body->angularVelocity() * host::kDegToRad;
    grip = grip + (body->velocity() + host::Vec2{-r.y, r.x} * spin) * dt;
  }
  host::Vec2 lead = next - grip;
  if (lead.magnitude() > leash) {
    next = grip + lead.normalized() * leash;
    velocity_ = (next - at) / dt;
  }
  return next;
}

STICKBOX_BEHAVIOUR(MouseHinge);
