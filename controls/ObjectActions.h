#pragma once
#include "host/core/Vec.h"

namespace host {
class Object;
}  // namespace host

/// What the object menu does to a grabbable object (one with `stickPress`) and to the whole it
/// belongs to (a stickman's root for one of its parts). Each action is one undo step.
namespace objectActions {

/// The thing a grabbable belongs to: its `father`, or itself.
host::Object* wholeOf(host::Object& grabbable);
/// The grabbable object that a collider's object is part of, or null.
host::Object* grabbableAt(host::Object* touched);

/// Deletes the grabbable as the bin does (its `father` goes with it); if the finger held it,
/// the finger lets go and the action buttons hide.
void throwAway(host::Object& grabbable);
/// Freezes the whole, pinned at the grabbable, or releases it when it is frozen.
void toggleFreeze(host::Object& grabbable, host::Object* pinTemplate);
/// A fresh copy of the whole's item beside it, spawned by the item's slot; null when no slot
/// makes that item.
host::Object* duplicate(host::Object& grabbable, host::Vec2 areaMin, host::Vec2 areaMax);
/// True when the grabbable is part of a standing stickman, who could fall limp.
bool canGoLimp(host::Object& grabbable);
/// A standing stickman falls limp (`stayOff()`), as a kill does; there is no way back.
void goLimp(host::Object& grabbable);

}  // namespace objectActions
