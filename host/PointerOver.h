#pragma once
#include "host/Ref.h"
#include "host/Vec.h"

namespace host {

class World;
class Collider;

/// Each frame, the topmost solid collider under the pointer (the one drawn on top) gets enter,
/// over and leave; trigger areas are passed over. A control under the pointer hides the world
/// beneath it.
class PointerOver {
 public:
  explicit PointerOver(World& world) : world_(world) {}
  void update(bool pointerOverUi);
  Collider* topmostAt(Vec2 worldPoint);
  Collider* current() const;

 private:
  World& world_;
  Ref<Collider> current_;
};

}  // namespace host
