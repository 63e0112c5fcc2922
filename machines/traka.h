#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"

namespace host {
class Rigidbody;
}  // namespace host

/// The conveyor roller: set back to a clockwise spin at every physics step, so that whatever
/// lies on it is carried to the right by friction.
class traka : public host::BehaviourOf<traka> {
 public:
  static constexpr float kSpin = -2000;  ///< degrees per second

  host::Ref<host::Rigidbody> rig;

  void fields(host::Fields& f) override { f("rig", rig); }
  void start() override;
  void fixedUpdate() override;
};
