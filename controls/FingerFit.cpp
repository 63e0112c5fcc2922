#include "controls/FingerFit.h"

#include <algorithm>
#include <cmath>

#include "host/core/World.h"

namespace finger {

float pixels(host::World& world, float dp) {
  host::Platform p = world.app().platform;
  if (p != host::Platform::android && p != host::Platform::ios) return 0;
  // A hair over the whole pixels a finger needs, so rounding never leaves it a pixel short.
  return std::ceil(dp * world.pixelsPerDp()) + 0.004f;
}

float growth(host::World& world, float side, float dp) {
  return side > 0 ? std::max(1.0f, pixels(world, dp) / side) : 1;
}

bool ScreenMark::changed(const host::World& world) {
  if (noted_ && world.screenWidth == width_ && world.screenHeight == height_ &&
      world.screenDpi == dpi_)
    return false;
  noted_ = true;
  width_ = world.screenWidth;
  height_ = world.screenHeight;
  dpi_ = world.screenDpi;
  return true;
}

}  // namespace finger
