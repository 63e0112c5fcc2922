#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Vec.h"

/// Turns its object's picture about the vertical axis at 100 degrees per second of game time.
class Rotate : public host::BehaviourOf<Rotate> {
 public:
  static constexpr float kSpeed = 100;  ///< degrees per second

  host::Vec3 angle;

  void fields(host::Fields& f) override { f("angle", angle); }
  void start() override;
  void update() override;
};
