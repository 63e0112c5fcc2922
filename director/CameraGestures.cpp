#include "director/CameraGestures.h"

#include "host/ui/Button.h"
#include "host/core/World.h"
#include "director/display.h"

STICKBOX_BEHAVIOUR(CameraGestures);

void CameraGestures::fields(host::Fields& f) { f("pinchStep", pinchStep); }

void CameraGestures::update() {
  display* d = display::find(world());
  if (!d) return;
  float notches = world().input().wheel();
  if (notches > 0) pressZoom(*d, true);
  if (notches < 0) pressZoom(*d, false);
  trackPinch(*d);
}

// A press of the zoom button itself, through whatever it is bound to, so there is one way to
// start a zoom step.
void CameraGestures::pressZoom(display& d, bool in) {
  host::Object* button = (in ? d.zoomI : d.zoomO).get();
  if (auto* b = button ? button->get<host::Button>() : nullptr) b->click();
}

void CameraGestures::trackPinch(display& d) {
  const host::Input& in = world().input();
  if (in.touchCount() != 2) {
    pinchStart_ = 0;
    return;
  }
  float spread = host::Vec2::distance(in.getTouch(0).position, in.getTouch(1).position);
  if (pinchStart_ <= 0) {
    pinchStart_ = spread;
    return;
  }
  if (spread > pinchStart_ * pinchStep) {
    pressZoom(d, true);
    pinchStart_ = spread;
  } else if (spread * pinchStep < pinchStart_) {
    pressZoom(d, false);
    pinchStart_ = spread;
  }
}
