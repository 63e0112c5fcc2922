/*
 * Reads the starting angle once in start, then adds to its own copy each frame and writes that
 * back.
 */
#include "machines/Rotate.h"

#include "host/core/World.h"

void Rotate::start() { angle = object().localEuler(); }

void Rotate::update() {
  angle.y += kSpeed * world().time().deltaTime;
  object().setLocalEuler(angle);
}

STICKBOX_BEHAVIOUR(Rotate);
