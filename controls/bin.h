#pragma once
#include "host/core/BehaviourRegistry.h"

/// The trash bin control: swells under the pointer and deletes what the finger carries onto it.
/// Its trigger area lives in the world (BinArea), which passes its entries on to here.
class bin : public host::BehaviourOf<bin> {
 public:
  void onPointerEnter() override;
  void onPointerExit() override;
  void onTriggerEnter(host::Collider& other) override;

 private:
  void grow(float by);
};
