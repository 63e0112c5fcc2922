#include "weapons/StickmanHit.h"

#include "host/World.h"

bool isStickmanPart(const host::Object& o) {
  const std::string& t = o.tag();
  return t == "telo1" || t == "stick" || t == "glava";
}

host::Vec2 contactPoint(const host::Collision& c) {
  if (!c.points.empty()) return c.points.front();
  return c.object ? c.object->position().xy() : host::Vec2{};
}
