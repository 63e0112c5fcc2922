#pragma once
#include <vector>

#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"

namespace host {
class AudioSource;
class Object;
struct AudioClip;
}  // namespace host

/// The circular saw. It spins clockwise at 1000 degrees per second of game time; a stickman
/// part that touches it takes its whole stickman apart, once, with the saw's own blood and
/// cries, and is flung sideways while the cutting sound runs.
class cirkular : public host::BehaviourOf<cirkular> {
 public:
  static constexpr float kSpin = -1000;  ///< degrees per second of game time

  host::Ref<host::AudioSource> aSource;   ///< plays the death cry
  host::Ref<host::AudioSource> aSource2;  ///< plays the cutting sound
  std::vector<const host::AudioClip*> clip;
  const host::AudioClip* clipBlood = nullptr;
  host::Ref<host::Object> blood;

  void fields(host::Fields& f) override;
  void update() override;
  void onCollisionEnter(const host::Collision& c) override;
};
