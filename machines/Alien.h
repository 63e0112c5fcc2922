#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Routine.h"

namespace host {
class Collider;
}  // namespace host

/// The alien: takes turns walking and standing (2 to 9 s each), faces a new random way at every
/// change, calls out every 7 to 13 s, and hurts every standing stickman it touches.
class Alien : public host::BehaviourOf<Alien> {
 public:
  static constexpr float kWalkSpeed = 3;  ///< world units per second
  static constexpr int kHurt = 4;

  bool walk = false;
  int side = 1;
  float scale = 1;

  void fields(host::Fields& f) override;
  void awake() override;
  void update() override;
  void onTriggerEnter(host::Collider& other) override;

 private:
  host::Routine WaitAndChangeWalk();
  host::Routine WaitAndPlaySound();
};
