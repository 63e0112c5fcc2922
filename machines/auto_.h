#pragma once
#include "host/core/BehaviourRegistry.h"

/// The car ("auto" in the scene): once its button is pressed it drives left for 2 s of game
/// time, pushed every frame whichever way it faces, its engine running meanwhile.
class auto_ : public host::BehaviourOf<auto_> {
 public:
  static constexpr float kDriveTime = 2;  ///< seconds of game time
  static constexpr float kPush = 5000;    ///< world-space force towards -x, every frame

  bool go = false;
  float timer = 0;

  void fields(host::Fields& f) override;
  void update() override;
};
