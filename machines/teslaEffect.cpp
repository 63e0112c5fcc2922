/*
 * Adds up frame time in timer and destroys its own object once past kLife.
 */
#include "machines/teslaEffect.h"

#include "host/core/World.h"

void teslaEffect::update() {
  timer += world().time().deltaTime;
  if (timer > kLife) world().destroy(&object());
}

STICKBOX_BEHAVIOUR(teslaEffect);
