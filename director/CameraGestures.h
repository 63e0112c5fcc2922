#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Vec.h"

class display;

namespace host {
class Camera;
}

/// Desktop and phone extras for the camera: a wheel notch or a two-finger pinch presses the zoom
/// buttons for the player, so the world controller's flags and limits apply exactly as to a tap,
/// and the zoom keeps the point under the cursor or between the fingers where it is. The whole
/// arena at a glance (the toolbar's `wholeArena` button), and a tall window framed with the
/// ground low, near the bottom third, instead of half the screen of dirt.
class CameraGestures : public host::BehaviourOf<CameraGestures> {
 public:
  /// How far the fingers must spread or close, as a ratio of their distance, for one press.
  float pinchStep = 1.2f;
  /// The play area, walls included, in world units (the scene's).
  host::Vec2 arenaMin{-27, -4};
  host::Vec2 arenaMax{27, 25};
  /// The ground's top and the camera's starting height: a window taller than the camera's
  /// widest aspect is raised from it until the ground sits a third of the way up the screen.
  float groundTop = -4;
  float homeY = 0;

  void fields(host::Fields& f) override;
  void update() override;
  /// The whole arena in view, the ground along the bottom edge.
  void onWholeArenaClick();

 private:
  void pressZoom(display& d, bool in, host::Vec2 anchor);
  void trackPinch(display& d);
  void frameForScreen(host::Camera& cam);
  float pinchStart_ = 0;
  int framedWidth_ = 0, framedHeight_ = 0;
  host::Vec3 framedAt_;
  float framedSize_ = 0;
};
