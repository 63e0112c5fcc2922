/*
 * Works in two stages joined by `topGo`. A contact swallows the dragged stickman into `stickCopy`
 * and sets the flag; from then on `update` smokes and counts until `fire` clears it and throws the
 * copy out.
 */
#include "weapons/top.h"

#include "director/display.h"
#include "host/audio/AudioSource.h"
#include "host/core/World.h"
#include "host/physics/Rigidbody.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/SwallowAndEject.h"
#include "stickmen/stick.h"
#include "stickmen/stickPress.h"
#include "weapons/EffectLife.h"
#include "weapons/bureDim.h"

namespace {
// In world axes from the cannon's centre: the cannon's own turn is never used.
constexpr host::Vec2 kMuzzle{-1, 0.7f}, kBlastAt{-1.2f, 0.5f}, kSmokeAt{0.8f, 0.1f};
constexpr host::Vec2 kLaunch{-100000, 20000};
constexpr float kBlastScale = 2;
}  // namespace

void top::fields(host::Fields& f) {
  f("aSource", aSource);
  f("clip", clip);
  f("clipDeath", clipDeath);
  f("topGo", topGo);
  f("timer", timer);
  f("timerCount", timerCount);
  f("stickCopy", stickCopy);
  f("dim", dim);
  f("explosion", explosion);
}

bool top::held() const { return stickPress::isHeld(object()); }

// The other side of the contact is not looked at: any touch while a stickman is dragged loads.
void top::onCollisionEnter(const host::Collision&) {
  // A loaded cannon takes no one else, since a second stickman would replace `stickCopy` before it
  // was fired.
  if (held() || topGo) return;
  stick* s = stickman::draggedStickman(world());
  if (!s) return;
  stickCopy = stickman::swallow(world(), *s);
  topGo = true;
}

void top::update() {
  if (!topGo) return;
  smoke();
  timer += world().time().deltaTime;
  if (timer > kLoadTime) fire();
}

void top::smoke() {
  // `fire` does not reset this count, so a part of an interval left over shortens the wait for the
  // next load's first puff.
  timerCount += world().time().deltaTime;
  if (timerCount <= kPuffInterval) return;
  timerCount = 0;
  host::Random& random = world().random();
  host::Vec2 at = object().position().xy() + kSmokeAt;
  for (int i = 0; i < 2; ++i)
    bureDim::puff(world(), dim.get(), at,
                  {random.range(-0.25f, 0.25f), random.range(-0.15f, 0.15f)});
}

void top::fire() {
  // Back to 0, so that the next stickman also waits the full load time.
  timer = 0;
  topGo = false;
  if (host::AudioSource* sound = aSource.get()) {
    sound->clip = clip;
    sound->play();
  }
  host::Vec2 at = object().position().xy();
  // With the cannon at (10, 0) the stickman leaves from (9, 0.7) and the blast shows at (8.8,
  // 0.5).
  host::Vec2 muzzle = at + kMuzzle;
  stickman::ejectLimpCopy(world(), stickCopy.get(), {muzzle, kLaunch, &clipDeath, &object()});
  EffectLife::spawn(world(), explosion.get(), at + kBlastAt, kBlastScale);
}

STICKBOX_BEHAVIOUR(top);
