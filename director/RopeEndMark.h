#pragma once
#include "host/core/BehaviourRegistry.h"

/// Tie mode's chosen first end shows: a ring stays round it, pulsing gently, until the second end
/// is tapped (or tie mode ends). Lives on the ring's own object in the world.
class RopeEndMark : public host::BehaviourOf<RopeEndMark> {
 public:
  /// Pulses per second of real time, and how far the ring swells, as a share of its size.
  float pulseRate = 2;
  float pulse = 0.12f;

  void fields(host::Fields& f) override;
  void update() override;

 private:
  float clock_ = 0;
};
