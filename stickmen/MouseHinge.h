#pragma once
#include "host/BehaviourRegistry.h"
#include "host/Vec.h"

/// The finger anchor: a kinematic body that follows the pointer and carries the grab hinge.
class MouseHinge : public host::BehaviourOf<MouseHinge> {
 public:
  host::Vec3 s;

  void fields(host::Fields& f) override { f("s", s); }
  void update() override;
};
