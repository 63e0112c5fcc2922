#include "host/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "host/ui/UiLayer.h"
#include "host/core/World.h"

namespace host {

float Canvas::scaleFactor(const World& world) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  if (world.screenWidth <= 0 || world.screenHeight <= 0) return 1;
  // Blending in log space keeps the result symmetric: twice as wide and half as tall gives 1.
  float byWidth = std::log2(world.screenWidth / referenceResolution.x);
  float byHeight = std::log2(world.screenHeight / referenceResolution.y);
  if (expand) return std::exp2(std::min(byWidth, byHeight));
  float match = clampf(matchWidthOrHeight, 0, 1);
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

void Canvas::onAttached() { world().ui().addCanvas(this); }

}  // namespace host
