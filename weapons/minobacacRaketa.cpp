/*
 * Turns the first contact into a blast, a sound and an explosion effect, then passes the sound's
 * length on so that the shell can outlast it.
 */
#include "weapons/minobacacRaketa.h"

#include "host/core/Assets.h"
#include "host/audio/AudioSource.h"
#include "host/core/World.h"
#include "weapons/Blast.h"
#include "weapons/EffectLife.h"

namespace {
constexpr float kExplosionScale = 4;
}

void minobacacRaketa::onCollisionEnter(const host::Collision&) {
  // Several contacts can start in the step it lands: it goes off once.
  if (exploded_) return;
  // Set before the blast, so that a contact arriving while it runs cannot start another.
  exploded_ = true;
  host::Vec2 at = object().position().xy();
  Blast blast;
  blast.centre = at;
  blast.radius = kRadius;
  blast.victims = stickman::kMortarVictims;
  blast.slowMotion = false;
  blastAt(world(), blast);
  float soundLength = 0;
  if (auto* sound = object().get<host::AudioSource>()) {
    sound->play();
    // Without a source or a clip the length stays 0.
    soundLength = sound->clip ? sound->clip->length() : 0;
  }
  EffectLife::spawn(world(), explosion.get(), at, kExplosionScale);
  leaveAfterBang(object(), soundLength);
}

STICKBOX_BEHAVIOUR(minobacacRaketa);
