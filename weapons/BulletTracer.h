#pragma once
#include "host/core/BehaviourRegistry.h"

/// A fast bullet moves farther in a frame than it is long: a streak behind it, as long as one
/// frame's flight, shows where it goes. Slow ones show none.
class BulletTracer : public host::BehaviourOf<BulletTracer> {
 public:
  /// Units per second above which the streak shows.
  float fastSpeed = 20;
  /// Seconds of flight the streak spans.
  float span = 1.0f / 60;

  void fields(host::Fields& f) override {
    f("fastSpeed", fastSpeed);
    f("span", span);
  }
  void update() override;
};
