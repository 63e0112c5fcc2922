/*
 * Turns the saw a little each frame and passes each collision with a rigidbody to machines::cut,
 * together with the saw's own blood template, voices and clips.
 */
#include "machines/cirkular.h"

#include "host/audio/AudioSource.h"
#include "host/core/Object.h"
#include "host/physics/Rigidbody.h"
#include "host/core/World.h"
#include "machines/StickmanCut.h"

void cirkular::fields(host::Fields& f) {
  f("aSource", aSource);
  f("aSource2", aSource2);
  f("clip", clip);
  f("clipBlood", clipBlood);
  f("blood", blood);
}

void cirkular::update() {
  // The step scales with frame time: a frame of 0.02 s turns the saw by -20 degrees.
  object().setRotation(object().rotation() + kSpin * world().time().deltaTime);
}

void cirkular::onCollisionEnter(const host::Collision& c) {
  host::Object* touched = c.rigidbody ? &c.rigidbody->object() : nullptr;
  if (!touched) return;
  machines::cut(world(), *touched, {blood.get(), aSource.get(), &clip, aSource2.get(), clipBlood});
}

STICKBOX_BEHAVIOUR(cirkular);
