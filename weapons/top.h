#pragma once
#include <vector>

#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"

namespace host {
class AudioSource;
class Object;
struct AudioClip;
}  // namespace host

/// The cannon: touched while the player drags a stickman, it swallows him, smokes for 2 s of
/// game time and fires a limp copy of him out towards -x with a bang, a cry and a muzzle blast,
/// whichever way the cannon is turned.
class top : public host::BehaviourOf<top> {
 public:
  static constexpr float kLoadTime = 2;         ///< seconds of game time
  static constexpr float kPuffInterval = 0.4f;  ///< seconds of game time

  host::Ref<host::AudioSource> aSource;
  const host::AudioClip* clip = nullptr;
  std::vector<const host::AudioClip*> clipDeath;
  bool topGo = false;
  float timer = 0;
  float timerCount = 0;
  host::Ref<host::Object> stickCopy;  ///< template of the swallowed stickman
  host::Ref<host::Object> dim;
  host::Ref<host::Object> explosion;

  void fields(host::Fields& f) override;
  void update() override;
  void onCollisionEnter(const host::Collision& c) override;

 private:
  bool held() const;
  void smoke();
  void fire();
};
