#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"
#include "host/core/Vec.h"

class createInstance;

/// Drag from a slot to place: a press on an inventory slot that then leaves the slot carries a
/// ghost of the item under the finger, and lifting over the world spawns the item there (inside
/// the play area, moved clear of what it would overlap) through the slot's own spawn. A tap
/// stays the slot's click; lifting over a control puts nothing anywhere. Lives on the ghost's
/// control, which holds copies of the slot's pictures while a drag is on.
class SlotDrag : public host::BehaviourOf<SlotDrag> {
 public:
  /// Where a dropped item may stand (world units).
  host::Vec2 areaMin{-25, -5.7f}, areaMax{25, 17.7f};
  /// How opaque the ghost's pictures are, and how much larger than the slot it is drawn, so
  /// that it shows round the finger.
  float ghostAlpha = 0.7f, ghostScale = 2;

  void fields(host::Fields& f) override;
  void update() override;
  bool dragging() const { return dragging_; }

 private:
  createInstance* slotAt(host::Vec2 screen) const;
  void showGhost(createInstance& slot);
  void moveGhost(host::Vec2 screen);
  void clearGhost();
  void drop(createInstance& slot, host::Vec2 screen);

  host::Ref<createInstance> slot_;
  bool dragging_ = false;
};
