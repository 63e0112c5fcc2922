#pragma once
#include "host/core/Ref.h"
#include "host/core/Vec.h"

namespace host {

class World;
class Collider;

/// Each frame, the topmost solid collider under the pointer (the one drawn on top) gets enter,
/// over and leave; trigger areas are passed over. When none is under it, the nearest solid
/// collider on a body within a fingertip's reach takes its place, so a finger need not land on a
/// thin limb exactly. A control under the pointer hides the world beneath it.
class PointerOver {
 public:
  explicit PointerOver(World& world) : world_(world) {}
  void update(bool pointerOverUi);
  Collider* topmostAt(Vec2 worldPoint);

  /// What a press at a world point takes: the collider and the point on it to hold it by.
  struct Hit {
    Collider* collider = nullptr;
    Vec2 point;
  };
  /// The topmost solid collider at the point (held there), or else the nearest solid collider
  /// on a body within reach (held at its point nearest to the press); none otherwise.
  Hit hitAt(Vec2 worldPoint);
  /// How far from a press a body is still reached, in world units per unit of the camera's
  /// size, so that it stays one fingertip wide on screen at every zoom; 0 takes exact hits only.
  float touchReach = 0;
  /// The reach in world units with the main camera as it is now.
  float reachInWorld() const;
  Collider* current() const;

 private:
  World& world_;
  Ref<Collider> current_;
};

}  // namespace host
