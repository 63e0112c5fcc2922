#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"
#include "host/core/Vec.h"
#include "host/core/World.h"

namespace host {
class Object;
}

/// The bin's trigger area in the world. Before every physics step it takes the place and size
/// of the world region under the bin control's on-screen rectangle, whatever the camera does,
/// and it hands what enters it to the control's `bin`.
class BinArea : public host::BehaviourOf<BinArea> {
 public:
  host::Ref<host::Object> control;

  void fields(host::Fields& f) override { f("control", control); }
  void fixedUpdate() override { follow(); }
  /// While the game is paused no physics step comes: the area follows a camera that moved.
  void update() override {
    if (world().time().playerSpeed <= 0) follow();
  }
  void onTriggerEnter(host::Collider& other) override;

  /// Moves and sizes the area to the control's current screen rectangle.
  void follow();

 private:
  host::Vec2 lastSize_;
};
