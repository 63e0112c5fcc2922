#include "machines/traka.h"

#include "host/AudioSource.h"
#include "host/Rigidbody.h"
#include "host/World.h"

void traka::start() {
  rig = object().get<host::Rigidbody>();
  if (auto* whirr = object().get<host::AudioSource>()) whirr->play();
}

void traka::fixedUpdate() {
  if (host::Rigidbody* body = rig.get()) body->setAngularVelocity(kSpin);
}

STICKBOX_BEHAVIOUR(traka);
