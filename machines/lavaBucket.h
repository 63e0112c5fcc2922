#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"

namespace host {
class AudioSource;
class Collider;
}  // namespace host

/// The lava bucket: a whole stickman that falls in, alive or dead, comes apart with a cry.
class lavaBucket : public host::BehaviourOf<lavaBucket> {
 public:
  host::Ref<host::AudioSource> aSource;

  void fields(host::Fields& f) override;
  void onTriggerEnter(host::Collider& other) override;
};
