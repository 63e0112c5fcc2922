#include "world/CameraControl.h"

#include "host/Button.h"
#include "host/Camera.h"
#include "host/World.h"
#include "world/display.h"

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
  if (d.zoomIn) {
    zoomInStep(d, cam->orthographicSize);
    return;
  }
  if (d.zoomOut) {
    zoomOutStep(d, cam->orthographicSize);
    return;
  }
  if (d.move && d.world().input().touchCount() > 0) pan(d);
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

void CameraControl::pan(display& d) {
  host::World& w = d.world();
  host::Camera* cam = w.mainCamera();
  const host::Touch& touch = w.input().getTouch(0);
  host::Object& camObj = cam->object();
  if (touch.phase == TouchPhase::began && !pointerOver(d.zoomI) && !pointerOver(d.zoomO)) {
    d.pressedPos = cam->screenToWorld(touch.position);
    d.cameraPos = camObj.position().xy();
    d.pressedMove = true;
  }
  if (touch.phase == TouchPhase::ended) {
    d.pressedMove = false;
    return;
  }
  if (!d.pressedMove) return;
  Vec2 finger = cam->screenToWorld(touch.position);
  Vec2 offset = (finger - camObj.position().xy()) - (d.pressedPos - d.cameraPos);
  camObj.setPosition(host::Vec3(host::clampf(d.cameraPos.x - offset.x, kMinX, kMaxX),
                                host::clampf(d.cameraPos.y - offset.y, kMinY, kMaxY), kPanZ));
}
