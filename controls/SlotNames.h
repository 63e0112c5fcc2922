#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"

namespace host {
class Object;
}
class createInstance;

/// Every slot names its item: while the mouse rests on a slot, or a finger has held one for a
/// moment, a label with the item's name stands under it (over it near the bottom edge). A long
/// press only names: letting go then makes no copy.
class SlotNames : public host::BehaviourOf<SlotNames> {
 public:
  host::Ref<host::Object>
      label;  ///< the canvas's last control: a backing picture with a Text child
  /// Seconds of real time a finger holds a slot before its name shows.
  float holdSeconds = 0.5f;

  void fields(host::Fields& f) override;
  void update() override;

 private:
  createInstance* slotUnderPointer() const;
  void show(createInstance* slot);
  host::Ref<host::Object> held_;
  float heldFor_ = 0;
};
