#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"

namespace host {
class HingeJoint;
}
class stick;

/// A standing stickman who holds a firearm holds it out in front of him: his shoulder and elbow
/// motors turn the arm level toward where he faces, so the gun button shoots from the muzzle
/// along the barrel. Without a firearm, or once he has fallen, the arm hangs free again.
class GunArm : public host::BehaviourOf<GunArm> {
 public:
  /// Newton metres each motor may use: enough for the arm and the gun.
  float torque = 600;
  /// Degrees per second per degree off.
  float gain = 12;
  /// Fastest the arm turns up, degrees per second, and how much faster it may turn each second.
  float speed = 120, spin = 400;

  void fields(host::Fields& f) override {
    f("torque", torque);
    f("gain", gain);
    f("speed", speed);
    f("spin", spin);
  }
  void awake() override;
  void fixedUpdate() override;

 private:
  void turn(host::HingeJoint& hinge, float angle);
  void squareUp(host::HingeJoint& shoulder, float off);
  /// The hinge's motor holds its angle.
  void lock(host::HingeJoint& hinge);

  host::Ref<stick> stick_;
  /// The arm may still hold a motor or a frozen rotation of this behaviour's: looked at until
  /// it is let go, and once after the stickman comes to life (a copy or a restore may bring
  /// either with it).
  bool engaged_ = true;
};
