#pragma once
#include <string>
#include <vector>

#include "host/ui/UiLayer.h"

namespace host {
class World;
class SdlRenderer;
}  // namespace host

namespace app {

/// The F3 overlay: frame time, physics step time, render time, object and body counts,
/// averaged over the last half second so the figures can be read.
class DebugOverlay {
 public:
  bool visible = false;

  /// One frame's real seconds: the whole frame, inside Box2D, and drawing.
  void record(double frameSeconds, double physicsSeconds, double renderSeconds);
  std::vector<std::string> lines(host::World& world) const;
  void draw(host::SdlRenderer& renderer, host::World& world) const;
  /// Where the overlay's lines go on the screen (pixels): a spot that covers no control.
  static host::ScreenRect box(const host::World& world);

 private:
  struct Sums {
    double frame = 0, physics = 0, render = 0;
    int frames = 0;
  };
  Sums running_, shown_;
};

}  // namespace app
