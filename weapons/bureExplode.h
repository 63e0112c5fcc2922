#pragma once
#include <cstdint>

#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"
#include "weapons/Blast.h"

namespace host {
class AudioSource;
class Object;
struct AudioClip;
}  // namespace host

/// The explosive barrel: a blast primes it, and 0.2 s of game time later it blows up through
/// the one blast routine, setting off the barrels around it in turn. Only a blast primes it.
class bureExplode : public host::BehaviourOf<bureExplode>, public PrimedByBlast {
 public:
  /// The barrel's template; every copy of it carries the behaviour.
  static constexpr const char* kTemplate = "bure2";
  static constexpr float kFuse = 0.2f;  ///< seconds of game time from priming to the blast
  static constexpr float kRadius = 7;

  /// Fuse states.
  enum : int { kIdle = 0, kPrimed = 1, kExploding = 2 };

  host::Ref<host::AudioSource> aSource;
  const host::AudioClip* audioClip = nullptr;
  host::Ref<host::Object> explosion;
  float timer = 0;
  int exp = kIdle;
  /// Hiss played as the fuse starts to burn.
  const host::AudioClip* fuseClip = nullptr;

  /// Starts the fuse; a fuse already burning keeps its count.
  void prime() override;
  /// Blows the barrel up, only while it is exploding.
  void explode();

  void fields(host::Fields& f) override;
  void update() override;

 private:
  uint64_t primedAtFrame_ = 0;
};
