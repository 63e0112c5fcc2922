#pragma once
#include "host/core/BehaviourRegistry.h"

namespace host {
class Collider;
}  // namespace host

/// The sun: each touch of a standing stickman takes `minus` health, with a cry.
class Sun : public host::BehaviourOf<Sun> {
 public:
  int minus = 0;

  void fields(host::Fields& f) override;
  void onTriggerEnter(host::Collider& other) override;
};
