/*
 * Turns wheel movement and two-finger pinches into zoom requests, left on the display as a flag
 * and a target size.
 */
#include "world/CameraGestures.h"

#include "host/Camera.h"
#include "host/World.h"
#include "world/display.h"

STICKBOX_BEHAVIOUR(CameraGestures);

namespace {
constexpr float kZoomPress = 1.3f;  // what one zoom button press aims at
}

void CameraGestures::fields(host::Fields& f) { f("pinchStep", pinchStep); }

void CameraGestures::update() {
  display* d = display::find(world());
  if (!d) return;
  float notches = world().input().wheel();
  if (notches > 0) pressZoom(*d, true);
  if (notches < 0) pressZoom(*d, false);
  trackPinch(*d);
}

// The same as a press on zoom in or zoom out.
void CameraGestures::pressZoom(display& d, bool in) {
  host::Camera* cam = world().mainCamera();
  if (!cam) return;
  if (in) {
    d.zoomIn = true;
    // Counts from the camera's current size, not the pending target, so presses made mid-zoom
    // don't add up.
    d.orthSize = cam->orthographicSize - kZoomPress;
  } else {
    d.zoomOut = true;
    d.orthSize = cam->orthographicSize + kZoomPress;
  }
}

void CameraGestures::trackPinch(display& d) {
  const host::Input& in = world().input();
  if (in.touchCount() != 2) {
    // Zero marks no pinch under way, so the next one records a fresh baseline.
    pinchStart_ = 0;
    return;
  }
  float spread = host::Vec2::distance(in.getTouch(0).position, in.getTouch(1).position);
  if (pinchStart_ <= 0) {
    pinchStart_ = spread;
    return;
  }
  // With a pinchStep of 1.25, a baseline of 200 zooms in above 250 and out below 160.
  if (spread > pinchStart_ * pinchStep) {
    pressZoom(d, true);
    pinchStart_ = spread;
  } else if (spread * pinchStep < pinchStart_) {
    pressZoom(d, false);
    pinchStart_ = spread;
  }
}
