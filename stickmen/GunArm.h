#pragma once
#include "host/core/BehaviourRegistry.h"

namespace host {
class HingeJoint;
}

/// A standing stickman who holds a firearm holds it out in front of him: his shoulder and elbow
/// motors turn the arm level toward where he faces, so the gun button shoots from the muzzle
/// along the barrel. Without a firearm, or once he has fallen, the arm hangs free again.
class GunArm : public host::BehaviourOf<GunArm> {
 public:
  /// Newton metres each motor may use: enough for the arm and the gun.
  float torque = 600;
  /// Degrees per second per degree off.
  float gain = 12;

  void fields(host::Fields& f) override {
    f("torque", torque);
    f("gain", gain);
  }
  void fixedUpdate() override;

 private:
  void turn(host::HingeJoint& hinge, float angle);
};
