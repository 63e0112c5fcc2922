#pragma once
// Machines that swallow the stickman the finger drags and later throw out a limp copy of its
// kind (the washing machine, the cannon, the saucer) share these two halves.

#include <vector>

#include "host/core/Vec.h"

namespace host {
class Object;
class World;
struct AudioClip;
}  // namespace host

class stick;

namespace stickman {

/// The stickman whose part the finger drags (`display.pressedInst`), or null when nothing is
/// dragged or what is dragged is not a stickman part.
stick* draggedStickman(host::World& world);

/// Takes the dragged stickman `s` away: an undo step is recorded, the whole stickman is
/// destroyed and the drag ends (`press` and `display.pressedInst` cleared). Returns the template
/// of its kind (`myCopy`).
host::Object* swallow(host::World& world, stick& s);

/// How a machine throws a copy out.
struct Ejection {
  host::Vec2 at;     ///< where the copy's root is made
  host::Vec2 force;  ///< pushes the copy's launch part for one physics step
  const std::vector<const host::AudioClip*>* cries = nullptr;  ///< entries 0 and 1
  /// The machine it comes out of: the copy passes through it while it is launched.
  host::Object* machine = nullptr;
};

/// Seconds of game time after a launch in which the copy's joints do not tear and it passes
/// through its machine.
inline constexpr float kLaunchGrace = 1;

/// A fresh copy of `kindTemplate` thrown out limp: made at `at`, felled, its launch part
/// pushed, its `myCopy` set to the template, a cry played on its voice and the copy registered
/// in `display.globalList`. Its joints hold through the launch (kLaunchGrace). Returns the
/// copy, or null without a template.
host::Object* ejectLimpCopy(host::World& world, host::Object* kindTemplate, const Ejection& how);

}  // namespace stickman
