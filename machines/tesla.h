#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"
#include "host/core/Vec.h"

namespace host {
class AudioSource;
class Collider;
class Object;
}  // namespace host

/// The tesla coil: kills an ordinary stickman that touches it at once, throws it sideways and
/// lights five short-lived sparks, four around the coil and one at the touched part.
class tesla : public host::BehaviourOf<tesla> {
 public:
  static constexpr float kThrow = 30000;
  static constexpr int kSparksAround = 4;

  host::Ref<host::AudioSource> aSource;
  host::Ref<host::Object> struja;

  void fields(host::Fields& f) override;
  void onTriggerEnter(host::Collider& other) override;

 private:
  void spark(host::Vec2 at, float angle);
};
