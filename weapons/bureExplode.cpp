#include "weapons/bureExplode.h"

#include "host/core/Assets.h"
#include "host/audio/AudioSource.h"
#include "host/core/World.h"
#include "weapons/Blast.h"
#include "weapons/EffectLife.h"

namespace {
constexpr float kExplosionScale = 4;
}

void bureExplode::fields(host::Fields& f) {
  f("aSource", aSource);
  f("audioClip", audioClip);
  f("explosion", explosion);
  f("timer", timer);
  f("exp", exp);
  f("fuseClip", fuseClip);
}

void bureExplode::prime() {
  if (exp == kPrimed) return;
  exp = kPrimed;
  primedAtFrame_ = world().time().frameCount;
  if (host::AudioSource* sound = aSource.get(); sound && fuseClip) sound->playOneShot(fuseClip);
}

void bureExplode::update() {
  // The frame in which a blast primes the barrel has passed already: the fuse counts from the
  // next one, so that a row of barrels goes off at even steps whatever order they update in.
  if (exp != kPrimed || world().time().frameCount == primedAtFrame_) return;
  timer += world().time().deltaTime;
  if (timer <= kFuse) return;
  exp = kExploding;
  explode();
}

void bureExplode::explode() {
  if (exp != kExploding) return;
  host::Vec2 at = object().position().xy();
  Blast blast;
  blast.centre = at;
  blast.radius = kRadius;
  blast.spared = &object();
  blastAt(world(), blast);
  float soundLength = 0;
  if (host::AudioSource* sound = aSource.get()) {
    sound->clip = audioClip;
    sound->play();
    soundLength = audioClip ? audioClip->length() : 0;
  }
  EffectLife::spawn(world(), explosion.get(), at, kExplosionScale);
  // The barrel waits, unseen and untouchable, until its bang has played out.
  leaveAfterBang(object(), soundLength);
  exp = kIdle;
}

STICKBOX_BEHAVIOUR(bureExplode);
