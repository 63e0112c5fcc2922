/*
 * A collision starts the abduction, which keeps the passenger in stickCopy, sets playerIn and
 * starts two timers. update then steers by the flags: it rises while go is false and races once
 * SetBrodGo has set it. The flight ends in dropPassenger, at a wall or when SetPlayerOut runs out,
 * and both check playerIn first so that an empty saucer drops nobody.
 */
#include "machines/AlienBrod.h"

#include "director/display.h"
#include "host/audio/AudioSource.h"
#include "host/core/World.h"
#include "host/physics/Rigidbody.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/SwallowAndEject.h"
#include "stickmen/stick.h"
#include "stickmen/stickPress.h"

namespace {
constexpr const char* kWallsName = "Zid";
}

void AlienBrod::fields(host::Fields& f) {
  f("playerIn", playerIn);
  f("go", go);
  f("stickCopy", stickCopy);
  f("rb", rb);
  f("r", r);
}

void AlienBrod::awake() {
  rb = object().get<host::Rigidbody>();
  playerIn = false;
  // Either -1 or 1. The same r later gives both the racing direction and the sideways throw of the
  // passenger.
  r = 2 * world().random().range(0, 2) - 1;
}

void AlienBrod::update() {
  if (!playerIn) return;
  if (host::Rigidbody* body = rb.get())
    body->setVelocity(go ? host::Vec2{r * kRace, 0} : host::Vec2{0, kRise});
}

void AlienBrod::onCollisionEnter(const host::Collision& c) {
  host::Object* other = c.object.get();
  host::Object* q = other ? other->parent() : nullptr;
  if (!q) return;
  // True means the touch was a stickman's and is dealt with, even if none was being dragged, so
  // the wall test is skipped.
  if (abduct(*q)) return;
  if (q->name() == kWallsName && playerIn) {
    dropPassenger();
    go = false;
  }
}

// Taken: the stickman the finger drags, as soon as any stickman touches the saucer.
bool AlienBrod::abduct(const host::Object& touchedRoot) {
  // A saucer that is itself being dragged, or already has a passenger, takes nobody. False lets
  // the caller go on to the wall test.
  if (stickPress::isHeld(object()) || playerIn || touchedRoot.tag() != stickman::kRootTag)
    return false;
  stick* passenger = stickman::draggedStickman(world());
  if (!passenger) return true;
  stickCopy = stickman::swallow(world(), *passenger);
  playerIn = true;
  if (host::Rigidbody* body = rb.get()) body->setFreezeRotation(true);
  if (auto* hum = object().get<host::AudioSource>()) hum->play();
  startRoutine(SetPlayerOut());
  startRoutine(SetBrodGo());
  return true;
}

void AlienBrod::dropPassenger() {
  playerIn = false;
  display* d = display::find(world());
  host::Vec2 at = object().position().xy();
  // With the saucer at (3, 2) and r = -1, the copy is made at (3, 3.5) and thrown with (-1000,
  // 2000). Without a display it gets no cries.
  stickman::ejectLimpCopy(
      world(), stickCopy.get(),
      {{at.x, at.y + kDropHeight}, {r * kThrowX, kThrowY}, d ? &d->stickDead : nullptr, &object()});
}

void AlienBrod::onRestored() {
  if (!playerIn) return;
  startRoutine(SetPlayerOut());
  // If go is already set the rise is over, and only the flight timer has to be started again, from
  // its full length.
  if (!go) startRoutine(SetBrodGo());
}

host::Routine AlienBrod::SetPlayerOut() {
  co_await host::wait(kFlightTime);
  // The flight is over: a passenger who met no wall is let out here rather than kept for ever.
  if (playerIn) dropPassenger();
}

host::Routine AlienBrod::SetBrodGo() {
  co_await host::wait(kRiseTime);
  go = true;
}

STICKBOX_BEHAVIOUR(AlienBrod);
