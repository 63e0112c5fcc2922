#pragma once
#include <vector>

#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"

namespace host {
class AudioSource;
class Object;
struct AudioClip;
}  // namespace host

/// The washing machine. Touched by anything while it is idle and not itself dragged, it
/// swallows the stickman the finger is dragging; after more than 2 s of game time it throws
/// out a fresh, limp copy of that stickman's kind, up and to one side, with a cry.
class wash : public host::BehaviourOf<wash> {
 public:
  static constexpr float kCycle = 2;         ///< seconds of game time a stickman stays inside
  static constexpr float kEjectLift = 1.5f;  ///< world units above the machine's centre
  static constexpr float kEjectSide = 30000, kEjectUp = 20000;  ///< newtons for one step

  host::Ref<host::AudioSource> aSource;
  const host::AudioClip* clip = nullptr;          ///< played on swallowing
  std::vector<const host::AudioClip*> clipDeath;  ///< the ejected copy's cries
  bool washGo = false;
  float timer = 0;
  host::Ref<host::Object> stickCopy;

  void fields(host::Fields& f) override;
  void update() override;
  void onCollisionEnter(const host::Collision& c) override;

 private:
  bool draggedItself() const;
  void turnDrum(float xScale);
  void eject();
};
