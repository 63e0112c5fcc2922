#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"

namespace host {
class AudioSource;
struct AudioClip;
}  // namespace host

/// The carousel's turning arms. A stickman part they hit is flung sideways and its stickman
/// felled and made to cry; a hand weapon or bomb is flung with a fifth of the force. The arms
/// turn by the motor of the hinge that holds them to their stand.
class vrteska : public host::BehaviourOf<vrteska> {
 public:
  static constexpr float kStickmanFling = 50000;  ///< newtons for one physics step
  static constexpr float kItemFling = 10000;

  host::Ref<host::AudioSource> aSource;
  const host::AudioClip* clip = nullptr;  ///< the hit sound

  void fields(host::Fields& f) override;
  void onCollisionEnter(const host::Collision& c) override;

 private:
  void fling(host::Object& touched, float force);
  void playHit();
};
