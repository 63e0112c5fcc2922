#pragma once

class display;

/// The world controller's camera step: one zoom step toward `orthSize`, or a one-finger pan in
/// move mode. Runs once per frame from the world controller.
class CameraControl {
 public:
  static constexpr float kZoomStep = 0.075f;
  static constexpr float kMinSize = 3;
  static constexpr float kMaxSize = 10;
  static constexpr float kMinX = -25, kMaxX = 25;
  static constexpr float kMinY = -5.72f, kMaxY = 17.72f;
  static constexpr float kPanZ = -10;

  static void run(display& d);

 private:
  static bool zoomInStep(display& d, float& size);
  static bool zoomOutStep(display& d, float& size);
  static void pan(display& d);
};
