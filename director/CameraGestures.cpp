#include "director/CameraGestures.h"

#include <algorithm>

#include "director/CameraControl.h"
#include "director/display.h"
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/ui/Button.h"
#include "host/ui/Input.h"

STICKBOX_BEHAVIOUR(CameraGestures);
STICKBOX_HANDLER(CameraGestures, onWholeArenaClick);

void CameraGestures::fields(host::Fields& f) {
  f("pinchStep", pinchStep);
  f("arenaMin", arenaMin);
  f("arenaMax", arenaMax);
  f("groundTop", groundTop);
  f("homeY", homeY);
}

void CameraGestures::update() {
  display* d = display::find(world());
  if (!d) return;
  if (host::Camera* cam = world().mainCamera()) frameForScreen(*cam);
  float notches = world().input().wheel();
  if (notches > 0) pressZoom(*d, true, world().input().mousePosition());
  if (notches < 0) pressZoom(*d, false, world().input().mousePosition());
  trackPinch(*d);
}

// A press of the zoom button itself, through whatever it is bound to, so there is one way to
// start a zoom step; then the step is anchored where the player pointed.
void CameraGestures::pressZoom(display& d, bool in, host::Vec2 anchor) {
  host::Object* button = (in ? d.zoomI : d.zoomO).get();
  auto* b = button ? button->get<host::Button>() : nullptr;
  if (!b) return;
  b->click();
  d.zoomAnchored = true;
  d.zoomAnchor = anchor;
}

void CameraGestures::trackPinch(display& d) {
  const host::Input& in = world().input();
  if (in.touchCount() != 2) {
    pinchStart_ = 0;
    return;
  }
  host::Vec2 a = in.getTouch(0).position, b = in.getTouch(1).position;
  host::Vec2 centre = (a + b) * 0.5f;
  if (d.zoomAnchored) d.zoomAnchor = centre;  // the fingers may slide as they spread
  float spread = host::Vec2::distance(a, b);
  if (pinchStart_ <= 0) {
    pinchStart_ = spread;
    return;
  }
  if (spread > pinchStart_ * pinchStep) {
    pressZoom(d, true, centre);
    pinchStart_ = spread;
  } else if (spread * pinchStep < pinchStart_) {
    pressZoom(d, false, centre);
    pinchStart_ = spread;
  }
}

// The arena's width fills the screen (its height, if that is the tighter side), the ground along
// the bottom edge. A zoom under way stops, so nothing pulls the view back.
void CameraGestures::onWholeArenaClick() {
  host::Camera* cam = world().mainCamera();
  display* d = display::find(world());
  if (!cam || !d) return;
  host::Vec2 size = arenaMax - arenaMin;
  float aspect = std::max(cam->aspect(), cam->minAspect);
  cam->orthographicSize = std::max(size.x / aspect, size.y) * 0.5f;
  d->zoomIn = d->zoomOut = d->zoomAnchored = false;
  d->orthSize = cam->orthographicSize;
  float x = (arenaMin.x + arenaMax.x) * 0.5f;
  CameraControl::placeCamera(cam->object(), {x, arenaMin.y + cam->halfHeight()});
}

// Once for each new shape of the screen, while the player has not moved the camera from where
// the last framing put it: a tall window shows more sky, not more dirt.
void CameraGestures::frameForScreen(host::Camera& cam) {
  const host::World& w = world();
  if (w.screenWidth == framedWidth_ && w.screenHeight == framedHeight_) return;
  host::Object& o = cam.object();
  bool untouched =
      framedWidth_ == 0 || (o.position() == framedAt_ && cam.orthographicSize == framedSize_);
  framedWidth_ = w.screenWidth;
  framedHeight_ = w.screenHeight;
  if (!untouched) return;
  float y = std::max(homeY, groundTop + cam.halfHeight() / 3);
  CameraControl::placeCamera(o, {o.position().x, y});
  framedAt_ = o.position();
  framedSize_ = cam.orthographicSize;
}
