#include "app/DebugOverlay.h"

#include <cstdio>

#include "host/Physics.h"
#include "host/SdlRenderer.h"
#include "host/World.h"

namespace app {

namespace {
constexpr double kWindowSeconds = 0.5;
constexpr int kLines = 3, kLineHeight = 20, kTextPixels = 15;
constexpr float kWidth = 270, kMargin = 10;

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
  if (running_.frame >= kWindowSeconds) {
    shown_ = running_;
    running_ = {};
  }
}

std::vector<std::string> DebugOverlay::lines(host::World& world) const {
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

host::ScreenRect DebugOverlay::box(const host::World& world) {
  float h = kLines * kLineHeight;
  return {kMargin, world.screenHeight - kMargin - h, kWidth, h};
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
