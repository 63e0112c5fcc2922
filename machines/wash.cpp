/*
 * A collision swallows the dragged stickman into stickCopy and sets washGo, and update then counts
 * timer up to kCycle. After that eject throws out a limp copy and the drum picture turns back.
 * washGo keeps the machine closed to further stickmen until the cycle is over.
 */
#include "machines/wash.h"

#include "host/audio/AudioSource.h"
#include "host/core/Object.h"
#include "host/core/World.h"
#include "stickmen/SwallowAndEject.h"
#include "stickmen/stickPress.h"

void wash::fields(host::Fields& f) {
  f("aSource", aSource);
  f("clip", clip);
  f("clipDeath", clipDeath);
  f("washGo", washGo);
  f("timer", timer);
  f("stickCopy", stickCopy);
}

bool wash::draggedItself() const { return stickPress::isHeld(object()); }

// The drum picture faces one way while a stickman tumbles inside and the other way after.
void wash::turnDrum(float xScale) {
  // Only x changes, where the sign mirrors the picture; y keeps its value. A machine without a
  // child is left as it is.
  if (host::Object* drum = object().child(0))
    drum->setLocalScale({xScale, drum->localScale().y, 0});
}

// Whatever touches the machine, it is the dragged stickman that goes in.
void wash::onCollisionEnter(const host::Collision&) {
  // Being carried into something does not start a wash, nor does a touch during a running cycle,
  // which would replace the stickman in stickCopy.
  if (draggedItself() || washGo) return;
  stick* dragged = stickman::draggedStickman(world());
  if (!dragged) return;
  turnDrum(1);
  if (host::AudioSource* sound = aSource.get()) {
    sound->clip = clip;
    sound->play();
  }
  stickCopy = stickman::swallow(world(), *dragged);
  washGo = true;
}

void wash::update() {
  if (!washGo) return;
  timer += world().time().deltaTime;
  if (timer <= kCycle) return;
  // onCollisionEnter does not touch the timer, so without this reset the next cycle would end
  // almost at once.
  timer = 0;
  eject();
  turnDrum(-1);
  washGo = false;
}

void wash::eject() {
  float side = static_cast<float>(world().random().side());
  host::Vec2 at = object().position().xy() + host::Vec2{0, kEjectLift};
  stickman::ejectLimpCopy(world(), stickCopy.get(),
                          {at, {side * kEjectSide, kEjectUp}, &clipDeath, &object()});
}

STICKBOX_BEHAVIOUR(wash);
