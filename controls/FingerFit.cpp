/*
 * Works out how far controls must grow to be hit by a finger, and grows them from their state as
 * built. A layout asks ScreenMark whether the screen changed, takes a factor from growth(), and
 * applies it to rectangles and words. The built values are noted apart from the live ones, so a
 * layout can be made again and again without drifting.
 */
#include "controls/FingerFit.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "host/core/Object.h"
#include "host/core/World.h"
#include "host/ui/Text.h"
#include "host/ui/UiRect.h"

namespace finger {

float pixels(host::World& world, float dp) {
  host::Platform p = world.app().platform;
  if (p != host::Platform::android && p != host::Platform::ios) return 0;
  // A hair over the whole pixels a finger needs, so rounding never leaves it a pixel short.
  return std::ceil(dp * world.pixelsPerDp()) + 0.004f;
}

// Never shrinks a control: 48 dp at 2 pixels per dp needs 96 pixels, so a side of 40 grows about
// 2.4 times and a side of 120 stays at 1.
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

BuiltRect BuiltRect::of(const host::UiRect& r) {
  return {r.anchorMin, r.anchorMax, r.anchoredPosition, r.size, r.scale};
}

void BuiltRect::restore(host::UiRect& r) const {
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.anchoredPosition = at;
  r.size = size;
  r.scale = scale;
}

// Reckoned from the built values, so a repeated call does not compound. Built 50 from the corner
// and 80 wide, grown 1.5 times with a margin of 8, it takes (50 + 40) * 1.5 + 8 = 143.
host::Vec2 growAtCorner(host::UiRect& r, const BuiltRect& built, float growth, float margin) {
  r.scale = built.scale * growth;
  r.anchoredPosition = built.at * growth;
  return {(std::abs(built.at.x) + built.size.x / 2) * growth + margin,
          (std::abs(built.at.y) + built.size.y / 2) * growth + margin};
}

void eachInTree(host::Object* root, const std::function<void(host::Object&)>& fn) {
  if (!root) return;
  fn(*root);
  for (auto& child : root->children()) eachInTree(child.get(), fn);
}

void GrownWords::keep(host::Object* root) {
  // Noting again after grow() would take the grown sizes for the built ones.
  if (kept_) return;
  kept_ = true;
  eachInTree(root, [&](host::Object& o) {
    if (auto* t = o.get<host::Text>()) sizes_.emplace_back(t, t->fontSize);
  });
}

void GrownWords::restore() {
  for (auto& [text, size] : sizes_)
    if (host::Text* t = text.get()) t->fontSize = size;
}

// Multiplies the current size, so call restore() first when growing anew.
void GrownWords::grow(float by) {
  for (auto& [text, size] : sizes_)
    if (host::Text* t = text.get()) t->fontSize *= by;
}

}  // namespace finger
