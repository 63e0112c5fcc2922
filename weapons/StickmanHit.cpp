#include "weapons/StickmanHit.h"

#include "host/AudioSource.h"
#include "host/World.h"
#include "stickmen/stick.h"
#include "world/display.h"

bool isStickmanPart(const host::Object& o) {
  const std::string& t = o.tag();
  return t == "telo1" || t == "stick" || t == "glava";
}

void playDeathCry(stick& s) {
  display* d = display::find(s.world());
  auto* voice = s.object().get<host::AudioSource>();
  if (!d || !voice || d->stickDead.size() < 2) return;
  voice->clip = d->stickDead[s.world().random().range(0, 2)];
  voice->play();
}

host::Vec2 contactPoint(const host::Collision& c) {
  if (!c.points.empty()) return c.points.front();
  return c.object ? c.object->position().xy() : host::Vec2{};
}
