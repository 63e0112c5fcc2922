/*
 * Creates smoke puffs and runs the life of each: a size drawn once at the start, then a steady
 * climb until its time is up.
 */
#include "weapons/bureDim.h"

#include "host/core/World.h"

void bureDim::fields(host::Fields& f) {
  f("timerCount", timerCount);
  f("scale", scale);
}

host::Object* bureDim::puff(host::World& world, host::Object* dim, host::Vec2 at,
                            host::Vec2 jitter) {
  host::Object* p = world.instantiate(dim, {at.x + jitter.x, at.y + jitter.y, 0}, 0);
  if (p) p->setActive(true);
  return p;
}

void bureDim::start() {
  scale = world().random().range(0.25f, 0.6f);
  object().setLocalScale({scale, scale, 1});
}

void bureDim::update() {
  timerCount += world().time().deltaTime;
  // The climb below still runs in the frame that asks for removal.
  if (timerCount > kLife) world().destroy(&object());
  host::Vec3 p = object().position();
  object().setPosition(host::Vec3{p.x, p.y + kRise, 0});
}

STICKBOX_BEHAVIOUR(bureDim);
