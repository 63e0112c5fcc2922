/*
 * Converts between screen pixels and world units for an orthographic view centred on the camera
 * object's position. Both directions scale by `unitsPerPixel`, which follows from `halfHeight`, so
 * the extra height of a narrow screen reaches them too.
 */
#include "host/render/Camera.h"

#include "host/core/Object.h"
#include "host/core/World.h"

namespace host {

float Camera::aspect() const {
  const World& w = world();
  return w.screenHeight > 0 ? static_cast<float>(w.screenWidth) / w.screenHeight : 1.0f;
}

float Camera::halfHeight() const {
  float a = aspect();
  // Size 5, `minAspect` 1 and a screen of aspect 0.5 give 10, which keeps the half width at 5.
  if (minAspect > 0 && a > 0 && a < minAspect) return orthographicSize * minAspect / a;
  return orthographicSize;
}

float Camera::unitsPerPixel() const {
  int h = world().screenHeight;
  return h > 0 ? 2 * halfHeight() / h : 0;
}

Vec2 Camera::screenToWorld(Vec2 s) const {
  const World& w = world();
  float k = unitsPerPixel();
  Vec2 c = object().position().xy();
  return {c.x + (s.x - w.screenWidth * 0.5f) * k, c.y - (s.y - w.screenHeight * 0.5f) * k};
}

Vec2 Camera::worldToScreen(Vec2 p) const {
  const World& w = world();
  float k = unitsPerPixel();
  if (k <= 0) return {};
  Vec2 c = object().position().xy();
  return {w.screenWidth * 0.5f + (p.x - c.x) / k, w.screenHeight * 0.5f - (p.y - c.y) / k};
}

}  // namespace host
