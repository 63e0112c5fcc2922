/*
 * Takes the dragged stickman out of the world and throws a new one in from the same template. The
 * template that swallow returns is what ejectLimpCopy needs later, so the machine has to keep it
 * in between. A routine on the new copy suspends joint tearing and collisions with the machine,
 * then restores both.
 */
#include "stickmen/SwallowAndEject.h"

#include <limits>
#include <utility>

#include "director/display.h"
#include "host/audio/AudioSource.h"
#include "host/core/Object.h"
#include "host/core/Routine.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/Physics.h"
#include "host/physics/Rigidbody.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/StickmanVoice.h"
#include "stickmen/stick.h"
#include "stickmen/stickPress.h"

namespace stickman {

namespace {

// The copy is made where the machine stands and its launch yanks it by one part: it comes out
// through the machine without being kicked out of it, whole, its joints unbreakable for a
// moment, and tears only from what it meets afterwards.
host::Routine holdTogetherThroughLaunch(host::Ref<stick> copy, host::Ref<host::Object> machine) {
  std::vector<std::pair<host::Ref<host::HingeJoint>, float>> breakForces;
  std::vector<std::pair<host::Ref<host::Collider>, host::Ref<host::Collider>>> passes;
  host::Physics& physics = copy->world().physics();
  for (auto& entry : copy->childrens)
    if (host::Collider* c = entry.get()) {
      if (auto* hinge = c->object().get<host::HingeJoint>()) {
        // Each hinge's own limit is kept, since they differ: 80000 at the neck, 90000 at the hip.
        breakForces.emplace_back(hinge, hinge->breakForce());
        hinge->setBreakForce(std::numeric_limits<float>::infinity());
      }
      if (machine)
        for (host::Collider* m : machine->getInChildren<host::Collider>()) {
          // Collisions are switched off pair by pair, so 11 part colliders and 3 machine colliders
          // make 33 entries to undo.
          physics.ignoreCollision(c, m);
          passes.emplace_back(c, m);
        }
    }
  co_await host::wait(kLaunchGrace);
  // Hinges and colliders can be destroyed during the wait, so each reference is tested again.
  for (auto& [hinge, force] : breakForces)
    if (hinge) hinge->setBreakForce(force);
  for (auto& [a, b] : passes)
    if (a && b) physics.ignoreCollision(a.get(), b.get(), false);
}

}  // namespace

stick* draggedStickman(host::World& world) {
  display* d = display::find(world);
  host::Object* held = d ? d->pressedInst.get() : nullptr;
  if (!held || !isPart(*held)) return nullptr;
  return ownerOf(held);
}

host::Object* swallow(host::World& world, stick& s) {
  // Recorded first, while the stickman and the drag are still there to go back to.
  world.recordForUndo("a machine taking a stickman");
  // Read before the destroy, because the template is known only through s.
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
    s->startRoutine(holdTogetherThroughLaunch(s, host::Ref<host::Object>(how.machine)));
  }
  // Only this part is pushed and the joints drag the rest along: 100000 for 0.02 s on 80 kg comes
  // to about 25 units/s.
  if (host::Object* launch = part(copy, kLaunchPart))
    if (auto* body = launch->get<host::Rigidbody>()) body->addForce(how.force);
  // Lets this copy be swallowed in turn and yield the same template.
  if (s) s->myCopy = kindTemplate;
  if (how.cries) playCry(world, copy->get<host::AudioSource>(), *how.cries);
  if (display* d = display::find(world)) d->globalList.emplace_back(copy);
  return copy;
}

}  // namespace stickman
