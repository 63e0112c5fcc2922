#pragma once
#include <string>

#include "host/core/BehaviourRegistry.h"
#include "host/core/Object.h"
#include "host/core/Ref.h"
#include "host/core/Vec.h"

/// A bullet: flies on the push it was fired with, hurts the first stickman it touches by an
/// amount that depends on the weapon that fired it, bleeds it, and goes after 1.5 s.
class metak1 : public host::BehaviourOf<metak1> {
 public:
  static constexpr float kLifetime = 1.5f;  ///< seconds of game time

  void fields(host::Fields& f) override;
  void update() override;
  void onCollisionEnter(const host::Collision& c) override;

  /// Turns the bullet by `angle` degrees counter-clockwise about the z axis through `point`:
  /// its position moves around the point and its own rotation turns with it.
  void RotateAround(host::Vec2 point, float angle);

  host::Ref<host::Object> father;  ///< the weapon that fired this bullet

 private:
  float timer = 0;
  bool contact = false;
};
