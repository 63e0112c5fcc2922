#include "machines/teslaEffect.h"

#include "host/World.h"

void teslaEffect::update() {
  timer += world().time().deltaTime;
  if (timer > kLife) world().destroy(&object());
}

STICKBOX_BEHAVIOUR(teslaEffect);
