#pragma once
#include <vector>

#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"

namespace host {
class AudioSource;
class Collider;
class Object;
struct AudioClip;
}  // namespace host

/// The smoking barrel: puffs smoke without end, and its fumes fell any standing stickman of the
/// first two kinds whose body enters its area.
class bure1 : public host::BehaviourOf<bure1> {
 public:
  static constexpr float kPuffInterval = 0.6f;  ///< seconds of game time

  float timerCount = 0;
  host::Ref<host::Object> dim;  ///< the smoke puff template
  host::Ref<host::AudioSource> aSource;
  std::vector<const host::AudioClip*> clip;  ///< played when the fumes fell someone

  void fields(host::Fields& f) override;
  void update() override;
  void onTriggerEnter(host::Collider& other) override;
};
