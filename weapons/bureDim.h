#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Vec.h"

namespace host {
class Object;
class World;
}  // namespace host

/// One puff of smoke: a random size, rises 0.01 units every frame whatever the frame time (so
/// slow motion does not slow it), and is gone after 2 s of game time.
class bureDim : public host::BehaviourOf<bureDim> {
 public:
  static constexpr float kLife = 2;      ///< seconds of game time
  static constexpr float kRise = 0.01f;  ///< world units per frame

  float timerCount = 0;

  /// A copy of the puff template `dim` at `at` + `jitter`, unturned and active.
  static host::Object* puff(host::World& world, host::Object* dim, host::Vec2 at,
                            host::Vec2 jitter);

  void fields(host::Fields& f) override;
  void start() override;
  void update() override;

 private:
  float scale = 0;
};
