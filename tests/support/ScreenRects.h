#pragma once
// Screen rectangles of controls, compared as the layout tests do.

#include "host/ui/UiLayer.h"

namespace game_test {

/// The same rectangle with a positive width and height (a mirrored control has negative ones).
inline host::ScreenRect normalised(host::ScreenRect r) {
  if (r.w < 0) r.x += r.w, r.w = -r.w;
  if (r.h < 0) r.y += r.h, r.h = -r.h;
  return r;
}

/// Whether two rectangles share area; edges that touch do not count (half a pixel of rounding).
inline bool overlap(host::ScreenRect a, host::ScreenRect b) {
  a = normalised(a), b = normalised(b);
  constexpr float e = 0.5f;
  return a.x + e < b.x + b.w && b.x + e < a.x + a.w && a.y + e < b.y + b.h && b.y + e < a.y + a.h;
}

}  // namespace game_test
