#pragma once
#include <cstddef>

#include "host/core/BehaviourRegistry.h"

/// The lamp: an on/off switch for its button, which shows the lit or dark picture and the light.
class Lamp : public host::BehaviourOf<Lamp> {
 public:
  /// The child that is the lamp's light, shown only while it is lit.
  static constexpr size_t kLight = 0;

  bool lampOn = false;

  void fields(host::Fields& f) override { f("lampOn", lampOn); }
};
