#pragma once
// Props the player picks up: a picture, a body, a collider the size of the picture, the grab
// behaviour (the prop is its own `father`) and a sound source.

#include "host/core/World.h"

namespace scene {

struct PropDef {
  const char* name;  ///< template name, also the picture's
  const char* tag = "Untagged";
  const char* clip = nullptr;  ///< the sound source's clip, or none
  float mass = 1;              ///< kilograms
  bool round = false;          ///< a circle collider instead of a box
  int order = 6;               ///< drawing order in the default layer
  float fit = 0.9f;            ///< collider size against the picture's
};

/// An inactive prop template named `def.name`; with no picture its collider is half a unit.
host::Object* buildProp(host::World& world, const PropDef& def);

/// An inactive template root.
host::Object* inactiveRoot(host::World& world, const char* name);

}  // namespace scene
