#pragma once
#include <vector>

#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"

namespace host {
class AudioSource;
}  // namespace host

/// The lawn mower. A stickman part that enters its blade area takes its whole stickman apart,
/// once, with the game's blood and cries, and is flung sideways while the mower's engine runs.
class Kosacica : public host::BehaviourOf<Kosacica> {
 public:
  /// Every sound source on the mower, gathered on creation: 0 cries, 1 the engine.
  std::vector<host::Ref<host::AudioSource>> aSource;

  void fields(host::Fields& f) override;
  void awake() override;
  void onTriggerEnter(host::Collider& other) override;
};
