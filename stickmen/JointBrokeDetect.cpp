#include "stickmen/JointBrokeDetect.h"

#include "stickmen/stick.h"

void JointBrokeDetect::onJointBreak(float) {
  if (stick* s = stick::of(&object())) s->BrokeJoint();
}

STICKBOX_BEHAVIOUR(JointBrokeDetect);
