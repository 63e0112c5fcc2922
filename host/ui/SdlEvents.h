#pragma once
#include <cstdint>
#include <map>

#include "host/core/Vec.h"

union SDL_Event;

namespace host {

class World;

/// Turns SDL events into the world's input. The mouse is pointer 0; every finger is a touch
/// with a small id, and the first finger down (while no other is) drives pointer 0 as well.
/// Mouse events that SDL makes up from touches are ignored, so a tap is never pressed twice.
class SdlEvents {
 public:
  enum class Action { none, quit, resized, toggleOverlay };

  explicit SdlEvents(World& world) : world_(world) {}
  /// Feeds one event; says what the loop has to do about it beyond input.
  Action handle(const SDL_Event& event);
  /// Screen pixels per window coordinate of mouse events (above 1 on high-density displays).
  void setPixelScale(Vec2 scale) { pixelScale_ = scale; }
  /// Ends every touch as cancelled (the window lost focus or the app went to the background).
  void cancelTouches();

 private:
  void key(int32_t sym, uint16_t mod);
  void finger(uint32_t type, int64_t sdlFinger, float nx, float ny);
  int smallIdFor(int64_t sdlFinger);
  Vec2 mousePixels(int x, int y) const;

  World& world_;
  Vec2 pixelScale_{1, 1};
  std::map<int64_t, int> fingers_;  ///< SDL finger id -> touch id
  std::map<int64_t, Vec2> fingerAt_;
  int64_t pointerFinger_ = -1;  ///< the finger driving pointer 0, -1 none
};

}  // namespace host
