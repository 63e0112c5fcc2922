#pragma once
#include "host/core/BehaviourRegistry.h"

/// On a stickman part whose joint can tear: tells the stickman when it does.
class JointBrokeDetect : public host::BehaviourOf<JointBrokeDetect> {
 public:
  void onJointBreak(float force) override;
};
