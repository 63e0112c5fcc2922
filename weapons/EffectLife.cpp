/*
 * Makes active copies of effect templates and has each one ask for its own timed removal as it
 * starts.
 */
#include "weapons/EffectLife.h"

#include "host/core/World.h"

host::Object* EffectLife::spawn(host::World& world, host::Object* effect, host::Vec2 at,
                                float scale) {
  host::Object* copy = world.instantiate(effect, {at.x, at.y, 0}, 0);
  if (!copy) return nullptr;
  // A negative scale keeps the template's size, as 0 does.
  if (scale > 0) copy->setLocalScale({scale, scale, 1});
  copy->setActive(true);
  return copy;
}

void EffectLife::start() { world().destroy(&object(), life); }

STICKBOX_BEHAVIOUR(EffectLife);
