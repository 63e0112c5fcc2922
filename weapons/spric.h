#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Vec.h"

namespace host {
struct AudioClip;
}  // namespace host

class stick;

/// A syringe. While the player holds it, it turns every physics step so that its needle (its
/// local -y axis) points at the nearest stickman torso. A held syringe that touches a stickman
/// injects it: by its number it fells (1), re-skins as zombie 1, 2 or 3 (2 to 4), tears apart
/// (5) or poisons (6) the stickman, each only when the stickman is not that way already. Every
/// injection plays the injection sound, even one that changes nothing.
class spric : public host::BehaviourOf<spric> {
 public:
  int spricNumber = 0;
  const host::AudioClip* spricSound = nullptr;

  void fields(host::Fields& f) override;
  void fixedUpdate() override;
  void onCollisionEnter(const host::Collision& c) override;

 private:
  bool held() const;
  void aim();
  void inject(stick& s, host::Vec2 at);
  void playInjection();

  float rot_z = 0;
  host::Vec3 diff;
};
