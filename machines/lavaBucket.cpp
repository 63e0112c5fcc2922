/*
 * A trigger touch looks up the stickman and, while his joint flag is set, makes him cry, calls
 * deleteJoints and plays the bucket's sound. One already in pieces is ignored.
 */
#include "machines/lavaBucket.h"

#include "host/audio/AudioSource.h"
#include "host/physics/Collider.h"
#include "host/core/World.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/stick.h"

void lavaBucket::fields(host::Fields& f) { f("aSource", aSource); }

void lavaBucket::onTriggerEnter(host::Collider& other) {
  stick* s = stickman::touchedStickman(other.object());
  if (!s || !s->joint) return;
  s->cry();
  s->deleteJoints();
  if (host::AudioSource* sizzle = aSource.get()) sizzle->play();
}

STICKBOX_BEHAVIOUR(lavaBucket);
