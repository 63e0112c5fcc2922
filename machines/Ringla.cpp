/*
 * Both trigger events lead to burn, which is gated by ready: a burn clears the flag, and
 * setReadyTrue sets it again after kCoolDown. Touches in between are ignored.
 */
#include "machines/Ringla.h"

#include "host/audio/AudioSource.h"
#include "host/physics/Collider.h"
#include "host/core/World.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/StickmanVoice.h"
#include "stickmen/stick.h"
#include "director/display.h"

void Ringla::fields(host::Fields& f) {
  f("aSource", aSource);
  f("ready", ready);
}

void Ringla::awake() {
  ready = true;
  aSource = object().get<host::AudioSource>();
}

void Ringla::burn(host::Collider& other) {
  if (!ready) return;
  stick* s = stickman::touchedStickman(other.object());
  // A stickman turned away here leaves ready set, so he does not use up the beat for another on
  // the plate.
  if (!s || !s->joint || s->health < 1) return;
  if (display* d = display::find(world())) stickman::playCry(world(), aSource.get(), d->stickDead);
  s->minusHealth(kBurn);
  ready = false;
  startRoutine(setReadyTrue());
}

void Ringla::onRestored() {
  // Nothing but this routine sets ready again after a burn, so the plate would stay cold without
  // it.
  if (!ready) startRoutine(setReadyTrue());
}

host::Routine Ringla::setReadyTrue() {
  co_await host::wait(kCoolDown);
  ready = true;
}

STICKBOX_BEHAVIOUR(Ringla);
