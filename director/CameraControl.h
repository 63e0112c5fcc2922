#pragma once
#include <optional>

#include "host/core/Vec.h"

namespace host {
class Object;
}

class display;

/// The world controller's camera step: one zoom step toward `orthSize`, or a one-finger pan in
/// move mode (on a computer also a mouse drag). Runs once per frame from the world controller.
class CameraControl {
 public:
  static constexpr float kZoomStep = 0.075f;
  static constexpr float kMinSize = 3;
  static constexpr float kMaxSize = 10;
  static constexpr float kMinX = -25, kMaxX = 25;
  static constexpr float kMinY = -5.72f, kMaxY = 17.72f;
  static constexpr float kPanZ = -10;

  static void run(display& d);
  /// Moves the camera to `at`, kept within the pan limits; z stays.
  static void placeCamera(host::Object& camera, host::Vec2 at);

 private:
  static bool zoomInStep(display& d, float& size);
  static bool zoomOutStep(display& d, float& size);
  /// After a zoom step: the camera follows so the anchor's world point stays under it.
  static void keepAnchor(display& d, host::Vec2 worldBefore);
  /// The pointer that pans: touch 0, or the mouse.
  struct PanPointer {
    bool began = false, ended = false;
    host::Vec2 position;  ///< screen pixels
  };
  static std::optional<PanPointer> mousePan(display& d);
  static void pan(display& d, const PanPointer& pointer);
};
