#pragma once
#include "host/core/BehaviourRegistry.h"

class display;

/// Desktop and phone extras for the zoom: a wheel notch or a two-finger pinch presses the zoom
/// buttons for the player, so the world controller's flags and limits apply exactly as to a tap.
class CameraGestures : public host::BehaviourOf<CameraGestures> {
 public:
  /// How far the fingers must spread or close, as a ratio of their distance, for one press.
  float pinchStep = 1.2f;

  void fields(host::Fields& f) override;
  void update() override;

 private:
  void pressZoom(display& d, bool in);
  void trackPinch(display& d);
  float pinchStart_ = 0;
};
