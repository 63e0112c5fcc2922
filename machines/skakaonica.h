#pragma once
#include "host/core/BehaviourRegistry.h"

namespace host {
class Collider;
}  // namespace host

/// The trampoline: throws up every stickman part that lands in it and shows its pressed picture
/// for 0.1 s of game time.
class skakaonica : public host::BehaviourOf<skakaonica> {
 public:
  static constexpr float kPush = 20000;
  static constexpr float kPressedTime = 0.1f;  ///< seconds of game time

  bool jump = false;
  float timerJump = 0;

  void fields(host::Fields& f) override;
  void update() override;
  void onTriggerEnter(host::Collider& other) override;

 private:
  void showPicture(size_t index);
};
