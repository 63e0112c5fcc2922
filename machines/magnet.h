#pragma once
#include "host/core/BehaviourRegistry.h"

/// The magnet: while switched on, pulls every body within 11 units towards itself each frame
/// with the same force however far it is (blood splashes excepted), humming as it does.
class magnet : public host::BehaviourOf<magnet> {
 public:
  static constexpr float kRadius = 11;
  static constexpr float kPull = 80;  ///< per collider in range, every frame

  bool magnetOn = false;

  void fields(host::Fields& f) override { f("magnetOn", magnetOn); }
  void update() override;

 private:
  void pull();
};
