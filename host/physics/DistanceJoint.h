#pragma once
#include "host/physics/Joint.h"

namespace host {

/// Keeps two bodies at most `distance` apart (a rope when maxDistanceOnly), or exactly apart.
class DistanceJoint : public ComponentOf<DistanceJoint, Joint> {
 public:
  DistanceJoint() {
    enableCollision = true;
    autoConfigureConnectedAnchor = false;  // both ends at their bodies' centres
  }
  const char* typeName() const override { return "distance"; }
  void fields(Fields& f) override;

  bool autoConfigureDistance = true;  ///< take the length from the bodies when first built
  float distance = 1;
  bool maxDistanceOnly = true;

 protected:
  void applyLength();
  b2Joint* createJoint(b2Body* own, b2Body* other, b2Vec2 a, b2Vec2 b) override;
};

}  // namespace host
