/*
 * Counts game time to let out smoke in pairs of puffs, and handles bodies entering the trigger
 * apart from that. A victim loses its health first, then the sound plays, then it loses its
 * footing.
 */
#include "weapons/bure1.h"

#include "host/audio/AudioSource.h"
#include "host/physics/Collider.h"
#include "host/core/World.h"
#include "stickmen/StickmanKinds.h"
#include "stickmen/stick.h"
#include "weapons/bureDim.h"

void bure1::fields(host::Fields& f) {
  f("timerCount", timerCount);
  f("dim", dim);
  f("aSource", aSource);
  f("clip", clip);
}

void bure1::update() {
  timerCount += world().time().deltaTime;
  // The excess is dropped: a count of 0.65 s restarts at 0, not at 0.05.
  if (timerCount <= kPuffInterval) return;
  timerCount = 0;
  host::Random& random = world().random();
  for (int i = 0; i < 2; ++i)
    bureDim::puff(world(), dim.get(), object().position().xy(),
                  {random.range(-0.4f, 0.4f), random.range(-0.15f, 0.15f)});
}

void bure1::onTriggerEnter(host::Collider& other) {
  const host::Object* root = other.object().parent();
  if (!root || !stickman::kSmokeVictims.contains(*root)) return;
  stick* s = root->get<stick>();
  if (!s || !s->stay) return;
  s->health = 0;
  // With fewer than two clips the stickman still falls, but silently.
  if (host::AudioSource* sound = aSource.get(); sound && clip.size() >= 2) {
    sound->clip = clip[world().random().range(0, 2)];
    sound->play();
  }
  s->stayOff();
}

STICKBOX_BEHAVIOUR(bure1);
