#include "director/CameraControl.h"

#include "director/display.h"
#include "host/core/Application.h"
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/ui/Button.h"
#include "host/ui/Input.h"

using host::TouchPhase;
using host::Vec2;

namespace {
// The UI layer keeps every button's pointer state; the camera needs no game class for it.
bool pointerOver(const host::Ref<host::Object>& button) {
  host::Object* o = button.get();
  auto* b = o ? o->get<host::Button>() : nullptr;
  return b && b->over;
}
}  // namespace

void CameraControl::run(display& d) {
  host::Camera* cam = d.world().mainCamera();
  if (!cam) return;
  // Zoom in is served before zoom out; while either runs there is no pan.
  if (d.zoomIn || d.zoomOut) {
    Vec2 anchored = cam->screenToWorld(d.zoomAnchor);
    bool stepped =
        d.zoomIn ? zoomInStep(d, cam->orthographicSize) : zoomOutStep(d, cam->orthographicSize);
    if (stepped) keepAnchor(d, anchored);
    if (!d.zoomIn && !d.zoomOut) d.zoomAnchored = false;
    return;
  }
  const host::Input& in = d.world().input();
  if (d.move && in.touchCount() > 0) {
    const host::Touch& touch = in.getTouch(0);
    pan(d, {touch.phase == TouchPhase::began, touch.phase == TouchPhase::ended, touch.position});
  } else if (auto mouse = mousePan(d)) {
    pan(d, *mouse);
  }
}

// The size is tested before each step, so it may end one step past the target or the limit.
bool CameraControl::zoomInStep(display& d, float& size) {
  if (size > d.orthSize && size > kMinSize) {
    size -= kZoomStep;
    return true;
  }
  d.zoomIn = false;
  return false;
}

bool CameraControl::zoomOutStep(display& d, float& size) {
  if (size < d.orthSize && size < kMaxSize) {
    size += kZoomStep;
    return true;
  }
  d.zoomOut = false;
  return false;
}

void CameraControl::keepAnchor(display& d, Vec2 worldBefore) {
  if (!d.zoomAnchored) return;
  host::Camera* cam = d.world().mainCamera();
  Vec2 now = cam->screenToWorld(d.zoomAnchor);
  placeCamera(cam->object(), cam->object().position().xy() + (worldBefore - now));
}

void CameraControl::placeCamera(host::Object& camera, Vec2 at) {
  camera.setPosition(host::Vec3(host::clampf(at.x, kMinX, kMaxX), host::clampf(at.y, kMinY, kMaxY),
                                camera.position().z));
}

// On a computer the mouse pans too: the primary button in move mode, as one finger does, and the
// middle or right button at any time. Phones have fingers only.
std::optional<CameraControl::PanPointer> CameraControl::mousePan(display& d) {
  host::World& w = d.world();
  const host::Input& in = w.input();
  host::Platform p = w.app().platform;
  if (p == host::Platform::android || p == host::Platform::ios) return std::nullopt;
  if (!in.mousePresent || in.touchCount() > 0) return std::nullopt;
  for (int button : {1, 2})
    if (in.getMouseButton(button) || in.getMouseButtonUp(button))
      return PanPointer{in.getMouseButtonDown(button), in.getMouseButtonUp(button),
                        in.mousePosition()};
  if (d.move && (in.getMouseButton(0) || in.getMouseButtonUp(0)))
    return PanPointer{in.getMouseButtonDown(0), in.getMouseButtonUp(0), in.mousePosition()};
  return std::nullopt;
}

// The world point under the pointer when the pan began stays under it.
void CameraControl::pan(display& d, const PanPointer& pointer) {
  host::World& w = d.world();
  host::Camera* cam = w.mainCamera();
  host::Object& camObj = cam->object();
  if (pointer.began && !pointerOver(d.zoomI) && !pointerOver(d.zoomO)) {
    d.pressedPos = cam->screenToWorld(pointer.position);
    d.cameraPos = camObj.position().xy();
    d.pressedMove = true;
  }
  if (pointer.ended) {
    d.pressedMove = false;
    return;
  }
  if (!d.pressedMove) return;
  Vec2 finger = cam->screenToWorld(pointer.position);
  Vec2 offset = (finger - camObj.position().xy()) - (d.pressedPos - d.cameraPos);
  camObj.setPosition(host::Vec3(host::clampf(d.cameraPos.x - offset.x, kMinX, kMaxX),
                                host::clampf(d.cameraPos.y - offset.y, kMinY, kMaxY), kPanZ));
}
