#include "stickmen/SwallowAndEject.h"

#include "host/AudioSource.h"
#include "host/Object.h"
#include "host/Rigidbody.h"
#include "host/Routine.h"
#include "host/World.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/StickmanVoice.h"
#include "stickmen/stick.h"
#include "stickmen/stickPress.h"
#include "world/display.h"

namespace stickman {

namespace {

// The launch yanks the copy by one part far harder than any joint holds: it comes out whole
// and tears only from what it meets after the grace (unless the finger holds it then).
host::Routine holdTogetherThroughLaunch(host::Ref<stick> copy) {
  co_await host::wait(kLaunchGrace);
  display* d = copy ? display::find(copy->world()) : nullptr;
  host::Object* held = d ? d->pressedInst.get() : nullptr;
  if (copy && !(held && ownerOf(held) == copy.get())) copy->setHeld(false);
}

}  // namespace

stick* draggedStickman(host::World& world) {
  display* d = display::find(world);
  host::Object* held = d ? d->pressedInst.get() : nullptr;
  if (!held || !isPart(*held)) return nullptr;
  return ownerOf(held);
}

host::Object* swallow(host::World& world, stick& s) {
  host::Object* kind = s.myCopy.get();
  world.destroy(&s.object());
  if (display* d = display::find(world)) {
    if (host::Object* held = d->pressedInst.get())
      if (auto* grab = held->get<stickPress>()) grab->press = false;
    d->pressedInst = nullptr;
  }
  return kind;
}

host::Object* ejectLimpCopy(host::World& world, host::Object* kindTemplate, const Ejection& how) {
  host::Object* copy = world.instantiate(kindTemplate, {how.at.x, how.at.y, 0}, 0);
  if (!copy) return nullptr;
  copy->setActive(true);
  stick* s = copy->get<stick>();
  if (s) {
    s->stayOff();
    s->setHeld(true);
    s->startRoutine(holdTogetherThroughLaunch(s));
  }
  if (host::Object* launch = part(copy, kLaunchPart))
    if (auto* body = launch->get<host::Rigidbody>()) body->addForce(how.force);
  if (s) s->myCopy = kindTemplate;
  if (how.cries) playCry(world, copy->get<host::AudioSource>(), *how.cries);
  if (display* d = display::find(world)) d->globalList.emplace_back(copy);
  return copy;
}

}  // namespace stickman
