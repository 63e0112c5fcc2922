#include "stickmen/MouseHinge.h"

#include <algorithm>
#include <cmath>

#include "host/render/Camera.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/Rigidbody.h"
#include "host/core/World.h"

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
  host::Vec2 finger{host::clampf(s.x, kMinX, kMaxX), host::clampf(s.y, kMinY, kMaxY)};
  body->movePosition(chase(*body, finger));
}

// Where the anchor goes in the next step. Empty, it is wherever the finger is. Holding, it
// speeds up and slows down within its limits to arrive at the finger and stop there, and waits
// for a held body that is stuck (pinned to the floor, caught on a wall) rather than stretch the
// hinge: the pull on what it holds stays bounded, far below what tears a joint.
host::Vec2 MouseHinge::chase(host::Rigidbody& anchor, host::Vec2 finger) {
  auto* hinge = object().get<host::HingeJoint>();
  host::Object* held = hinge ? hinge->connectedObject() : nullptr;
  host::Vec2 at = anchor.position();
  // Paused, nothing it holds moves or is pulled: the anchor is simply where the finger is, so
  // that what the finger carries still reaches the bin.
  if (!held || world().time().playerSpeed <= 0) {
    velocity_ = {};
    return finger;
  }
  float dt = world().time().fixedDeltaTime;
  host::Vec2 to = finger - at;
  float distance = to.magnitude();
  float speed = std::min({maxSpeed, std::sqrt(2 * maxAcceleration * distance), distance / dt});
  host::Vec2 wanted = distance > 0 ? to * (speed / distance) : host::Vec2{};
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
