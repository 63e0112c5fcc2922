#pragma once
#include "host/Vec.h"

namespace host {

class World;

/// The screen canvas's share of the pointer: controls under the pointer take it from the world.
class UiLayer {
 public:
  explicit UiLayer(World& world) : world_(world) {}
  /// Routes this frame's pointer to the controls; true when a control is under the pointer.
  bool updatePointer();

 private:
  World& world_;
};

}  // namespace host
