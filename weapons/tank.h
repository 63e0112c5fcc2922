#pragma once
#include "host/core/BehaviourRegistry.h"

/// The tank runs stickmen over: a standing stickman it hits fast enough falls, cries and
/// bleeds. Its gun is fired by the tank button.
class tank : public host::BehaviourOf<tank> {
 public:
  /// Speeds, in units per second, that a hit must exceed (either one) to fell.
  static constexpr float kFellingFall = 4, kFellingDrive = 6;

  void fields(host::Fields&) override {}
  void onCollisionEnter(const host::Collision& c) override;

 private:
  bool fast() const;
};
