/*
 * A trigger touch collects the blood template and cries from the display and two voices from the
 * mower's own sources, then hands them to machines::cut. Without a display nothing is cut.
 */
#include "machines/Kosacica.h"

#include "host/audio/AudioSource.h"
#include "host/physics/Collider.h"
#include "host/core/Object.h"
#include "host/core/World.h"
#include "machines/StickmanCut.h"
#include "director/display.h"

void Kosacica::fields(host::Fields& f) { f("aSource", aSource); }

void Kosacica::awake() {
  // Emptied first, so that entries already in the list are not doubled.
  aSource.clear();
  for (host::AudioSource* source : object().getAll<host::AudioSource>())
    aSource.emplace_back(source);
}

void Kosacica::onTriggerEnter(host::Collider& other) {
  display* d = display::find(world());
  if (!d) return;
  // Roles go by position in the list, so a mower with a single source has cries but no engine
  // sound.
  host::AudioSource* cries = aSource.size() > 0 ? aSource[0].get() : nullptr;
  host::AudioSource* engine = aSource.size() > 1 ? aSource[1].get() : nullptr;
  machines::cut(world(), other.object(), {d->krvObject.get(), cries, &d->stickDead, engine});
}

STICKBOX_BEHAVIOUR(Kosacica);
