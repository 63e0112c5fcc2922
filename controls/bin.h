#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"
#include "host/core/Vec.h"

namespace host {
class Object;
}

/// The trash bin control: swells under the pointer and deletes what the finger carries onto it.
/// Its trigger area lives in the world (BinArea), which passes its entries on to here.
class bin : public host::BehaviourOf<bin> {
 public:
  /// The smoke-puff template: a few puffs where the bin took something, so the take shows.
  host::Ref<host::Object> puff;
  int puffs = 3;

  void fields(host::Fields& f) override {
    f("puff", puff);
    f("puffs", puffs);
  }
  void onPointerEnter() override;
  void onPointerExit() override;
  void onTriggerEnter(host::Collider& other) override;

 private:
  void grow(float by);
  void puffAt(host::Vec2 at);
};
