#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Vec.h"

namespace host {
class Object;
class World;
}  // namespace host

/// A passing effect (explosion, muzzle flash): its copy removes itself `life` seconds of game
/// time after it appears, so that nothing else has to.
class EffectLife : public host::BehaviourOf<EffectLife> {
 public:
  float life = 0.5f;

  /// An active, unturned copy of the effect template at a world point, scaled to `scale` in x
  /// and y (0 keeps the template's own scale); null without a template.
  static host::Object* spawn(host::World& world, host::Object* effect, host::Vec2 at,
                             float scale = 0);

  void fields(host::Fields& f) override { f("life", life); }
  void start() override;
};
