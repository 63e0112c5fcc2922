#include "stickmen/MouseHinge.h"

#include "host/Camera.h"
#include "host/Rigidbody.h"
#include "host/World.h"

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
  if (auto* body = object().get<host::Rigidbody>())
    body->movePosition({host::clampf(s.x, kMinX, kMaxX), host::clampf(s.y, kMinY, kMaxY)});
}

STICKBOX_BEHAVIOUR(MouseHinge);
