/*
 * Finds what a touched collider belongs to and carries out the menu's actions on it. A touch
 * resolves to the nearest `stickPress` object, and `wholeOf` then climbs one step to its `father`;
 * freezing and duplicating work on that whole, while throwing away and going limp start from the
 * part itself. Where undo is recorded here, it is recorded before the world changes.
 */
#include "controls/ObjectActions.h"

#include "controls/Frozen.h"
#include "controls/SpawnPlacement.h"
#include "controls/createInstance.h"
#include "director/display.h"
#include "host/core/World.h"
#include "host/physics/HingeJoint.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/stick.h"
#include "stickmen/stickPress.h"

namespace {
// A duplicate stands this far (world units) to the right of what it copies.
constexpr float kBesideGap = 0.4f;
}  // namespace

namespace objectActions {

host::Object* wholeOf(host::Object& grabbable) {
  auto* grab = grabbable.get<stickPress>();
  host::Object* father = grab ? grab->father.get() : nullptr;
  return father ? father : &grabbable;
}

host::Object* grabbableAt(host::Object* touched) {
  auto* grab = touched ? touched->getInParents<stickPress>() : nullptr;
  return grab ? &grab->object() : nullptr;
}

void throwAway(host::Object& grabbable) {
  host::World& world = grabbable.world();
  display* d = display::find(world);
  world.recordForUndo("throwing away");
  world.destroy(&grabbable);
  // The world was fetched before the destroy, so from here the grabbable serves only as an address
  // to compare.
  if (!d) return;
  if (d->pressedInst.get() == &grabbable) {
    if (host::Object* anchor = d->mouseHinge.get())
      if (auto* hinge = anchor->get<host::HingeJoint>()) hinge->setConnectedBody(nullptr);
    d->pressedInst = nullptr;
  }
  d->otherButtonsOff();
}

void toggleFreeze(host::Object& grabbable, host::Object* pinTemplate) {
  host::Object* whole = wholeOf(grabbable);
  // The undo label depends on the state before the toggle, so it has to be read before `release`
  // or `freeze` changes it.
  whole->world().recordForUndo(Frozen::isFrozen(*whole) ? "letting go of a pin" : "pinning");
  if (Frozen::isFrozen(*whole))
    Frozen::release(*whole);
  else
    Frozen::freeze(*whole, grabbable, pinTemplate);
}

host::Object* duplicate(host::Object& grabbable, host::Vec2 areaMin, host::Vec2 areaMax) {
  host::Object* whole = wholeOf(grabbable);
  createInstance* slot = createInstance::slotFor(whole->world(), whole->madeFrom());
  if (!slot) return nullptr;
  auto bounds = SpawnPlacement::boundsOf(*whole);
  host::Vec2 at = whole->position().xy();
  // With bounds from x = 1 to 3, the copy is spawned at 3 + 1 + 0.4 = 4.4, which leaves the gap
  // between two equally wide items.
  if (bounds) at.x = bounds->max.x + bounds->size().x / 2 + kBesideGap;
  host::Object* copy = slot->spawnAt({at.x, at.y, createInstance::kSpawnDepth});
  if (copy) SpawnPlacement::settle(*copy, areaMin, areaMax);
  return copy;
}

bool canGoLimp(host::Object& grabbable) {
  stick* owner = stickman::ownerOf(&grabbable);
  return owner && owner->stay;
}

void goLimp(host::Object& grabbable) {
  stick* owner = stickman::ownerOf(&grabbable);
  // The test is repeated from `canGoLimp` so that a stickman already limp adds no empty undo step.
  if (!owner || !owner->stay) return;
  grabbable.world().recordForUndo("going limp");
  owner->stayOff();
}

}  // namespace objectActions
