#include "machines/lavaBucket.h"

#include "host/AudioSource.h"
#include "host/Collider.h"
#include "host/World.h"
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
