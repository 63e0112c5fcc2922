#pragma once
#include "host/core/BehaviourRegistry.h"

/// One electric spark of the tesla coil: gone in the first frame it is older than 0.1 s.
class teslaEffect : public host::BehaviourOf<teslaEffect> {
 public:
  static constexpr float kLife = 0.1f;  ///< seconds of game time

  float timer = 0;

  void fields(host::Fields& f) override { f("timer", timer); }
  void update() override;
};
