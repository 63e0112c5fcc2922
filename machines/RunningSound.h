#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"

namespace host {
class AudioSource;
}

/// A machine that runs for as long as it is there (the saw's spinning blade): its sound source
/// plays, looping, from its first frame on.
class RunningSound : public host::BehaviourOf<RunningSound> {
 public:
  host::Ref<host::AudioSource> source;

  void fields(host::Fields& f) override { f("source", source); }
  void start() override;
};
