/*
 * Gathers per-frame timings and prints their averages as three lines on the screen. record() adds
 * each frame to running_ and, when half a second has built up, moves the sums to shown_, which
 * lines() turns into text, so the figures change about twice a second. draw() calls box() again on
 * each visible frame, so the lines can move when controls appear in their place.
 */
#include "app/DebugOverlay.h"

#include <cstdio>

#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/physics/Physics.h"
#include "host/render/SdlRenderer.h"
#include "host/ui/Text.h"
#include "host/ui/UiLayer.h"
#include "host/core/World.h"

namespace app {

namespace {
constexpr double kWindowSeconds = 0.5;
constexpr int kLines = 3, kLineHeight = 20, kTextPixels = 15;
constexpr float kWidth = 280, kMargin = 10;

std::string format(const char* fmt, double a, double b = 0) {
  char buf[96];
  std::snprintf(buf, sizeof buf, fmt, a, b);
  return buf;
}
}  // namespace

void DebugOverlay::record(double frame, double physics, double render) {
  running_.frame += frame;
  running_.physics += physics;
  running_.render += render;
  ++running_.frames;
  // The window is measured in frame time, not in frames: at 0.02 s a frame it closes after about
  // 25, and running_ starts again from zero.
  if (running_.frame >= kWindowSeconds) {
    shown_ = running_;
    running_ = {};
  }
}

std::vector<std::string> DebugOverlay::lines(host::World& world) const {
  // Until the first window has closed, the sums so far stand in. With no frame recorded n is 1,
  // which avoids dividing by zero. For 30 frames in 0.6 s the average is 0.6 / 30 * 1000 = 20 ms,
  // shown as 50 fps.
  Sums s = shown_.frames > 0 ? shown_ : running_;
  double n = s.frames > 0 ? s.frames : 1;
  double frameMs = s.frame / n * 1000;
  return {
      format("frame %.1f ms (%.0f fps)", frameMs, frameMs > 0 ? 1000 / frameMs : 0),
      format("physics %.2f ms  render %.2f ms", s.physics / n * 1000, s.render / n * 1000),
      format("objects %.0f  bodies %.0f", double(world.objectCount()),
             double(world.physics().bodyCount())),
  };
}

// The first place, from the top down, right, middle or left, where the lines hide no control:
// the controls move with the window's shape and with what other features put on the screen.
host::ScreenRect DebugOverlay::box(const host::World& world) {
  float w = kWidth, h = kLines * kLineHeight + 4;
  float width = float(world.screenWidth), height = float(world.screenHeight);
  std::vector<host::ScreenRect> taken;
  // Containers that only lay others out are no controls of their own.
  const_cast<host::World&>(world).ui().forEachControl(
      [&](host::Object& o, const host::ScreenRect& r, float) {
        auto* img = o.get<host::Image>();
        auto* text = o.get<host::Text>();
        if ((img && img->enabled) || (text && text->enabled) || o.get<host::Button>())
          taken.push_back(r);
      });
  auto free = [&](const host::ScreenRect& b) {
    for (host::ScreenRect r : taken) {
      // A rectangle with a negative size is turned round first, or the overlap test would miss it:
      // x 100, w -40 becomes x 60, w 40. The loop works on a copy, so taken keeps its values.
      if (r.w < 0) r.x += r.w, r.w = -r.w;
      if (r.h < 0) r.y += r.h, r.h = -r.h;
      if (b.x < r.x + r.w && r.x < b.x + b.w && b.y < r.y + r.h && r.y < b.y + b.h) return false;
    }
    return true;
  };
  for (float y = kMargin; y + h <= height - kMargin; y += kLineHeight / 2)
    for (float x : {width - kMargin - w, (width - w) / 2, kMargin}) {
      host::ScreenRect b{x, y, w, h};
      // On a window under 290 pixels wide the right-hand place starts left of the screen and is
      // skipped.
      if (x >= 0 && free(b)) return b;
    }
  // With no free place, the bottom left corner is used whatever lies there.
  return {kMargin, height - kMargin - h, w, h};
}

void DebugOverlay::draw(host::SdlRenderer& renderer, host::World& world) const {
  if (!visible) return;
  host::ScreenRect at = box(world);
  float y = at.y;
  for (const std::string& line : lines(world)) {
    renderer.drawText(line, {at.x, y}, kTextPixels, {1, 1, 1, 1}, true);
    y += kLineHeight;
  }
}

}  // namespace app
