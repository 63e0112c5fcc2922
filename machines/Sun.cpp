/*
 * A trigger touch looks up the stickman and, if his stay flag is set, makes him cry, takes the
 * health and plays the sun's own sound. A fallen one is passed over.
 */
#include "machines/Sun.h"

#include "host/audio/AudioSource.h"
#include "host/physics/Collider.h"
#include "host/core/World.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/stick.h"

void Sun::fields(host::Fields& f) { f("minus", minus); }

void Sun::onTriggerEnter(host::Collider& other) {
  stick* s = stickman::touchedStickman(other.object());
  if (!s || !s->stay) return;
  s->cry();
  s->minusHealth(minus);
  if (auto* glow = object().get<host::AudioSource>()) glow->play();
}

STICKBOX_BEHAVIOUR(Sun);
