/*
 * Passes a torn joint on to the stick on the part's parent, if any.
 */
#include "stickmen/JointBrokeDetect.h"

#include "stickmen/StickmanParts.h"
#include "stickmen/stick.h"

void JointBrokeDetect::onJointBreak(float) {
  if (stick* s = stickman::ownerOf(&object())) s->BrokeJoint();
}

STICKBOX_BEHAVIOUR(JointBrokeDetect);
