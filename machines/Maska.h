#pragma once
#include "host/core/BehaviourRegistry.h"

/// The helmet: dragged onto a stickman who has none, it goes on his head and the prop is gone.
class Maska : public host::BehaviourOf<Maska> {
 public:
  void fields(host::Fields&) override {}
  void onCollisionEnter(const host::Collision& c) override;
};
