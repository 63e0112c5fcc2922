/*
 * start keeps the body in rig and starts the sound; fixedUpdate then sets the spin afresh, so
 * contact cannot slow the roller for good.
 */
#include "machines/traka.h"

#include "host/audio/AudioSource.h"
#include "host/physics/Rigidbody.h"
#include "host/core/World.h"

void traka::start() {
  rig = object().get<host::Rigidbody>();
  if (auto* whirr = object().get<host::AudioSource>()) whirr->play();
}

void traka::fixedUpdate() {
  if (host::Rigidbody* body = rig.get()) body->setAngularVelocity(kSpin);
}

STICKBOX_BEHAVIOUR(traka);
