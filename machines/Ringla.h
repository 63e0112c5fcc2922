#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"

namespace host {
class AudioSource;
class Collider;
}  // namespace host

/// The hot plate: burns a whole, living stickman resting on it, 2 health every 0.4 s of game
/// time with a cry. The beat belongs to the plate, so stickmen on it share it.
class Ringla : public host::BehaviourOf<Ringla> {
 public:
  static constexpr int kBurn = 2;
  static constexpr float kCoolDown = 0.4f;  ///< seconds of game time

  host::Ref<host::AudioSource> aSource;
  bool ready = false;

  void fields(host::Fields& f) override;
  void awake() override;
  void onTriggerEnter(host::Collider& other) override { burn(other); }
  void onTriggerStay(host::Collider& other) override { burn(other); }
  /// A plate brought back while cooling cools again.
  void onRestored() override;

 private:
  void burn(host::Collider& other);
  host::Routine setReadyTrue();
};
