#include "machines/cirkular.h"

#include "host/AudioSource.h"
#include "host/Object.h"
#include "host/Rigidbody.h"
#include "host/World.h"
#include "machines/StickmanCut.h"

void cirkular::fields(host::Fields& f) {
  f("aSource", aSource);
  f("aSource2", aSource2);
  f("clip", clip);
  f("clipBlood", clipBlood);
  f("blood", blood);
}

void cirkular::update() {
  object().setRotation(object().rotation() + kSpin * world().time().deltaTime);
}

void cirkular::onCollisionEnter(const host::Collision& c) {
  host::Object* touched = c.rigidbody ? &c.rigidbody->object() : nullptr;
  if (!touched) return;
  machines::cut(world(), *touched, {blood.get(), aSource.get(), &clip, aSource2.get(), clipBlood});
}

STICKBOX_BEHAVIOUR(cirkular);
