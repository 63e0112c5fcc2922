#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Object.h"
#include "host/core/Ref.h"
#include "host/core/Vec.h"

class stick;

/// A hand weapon, firearm or melee item. While the player holds it, it turns every physics step
/// to face the nearest stickman torso; a firearm fires a bullet every 0.5 s, a melee item hurts
/// the stickman whose body it strikes. The object's tag says which it is.
class puska : public host::BehaviourOf<puska> {
 public:
  static constexpr float kShotInterval = 0.5f;    ///< seconds of physics time
  static constexpr float kStrikeCooldown = 0.2f;  ///< seconds of physics time
  static constexpr float kMuzzleOffset = 0.5f;    ///< world units ahead of the weapon's centre
  static constexpr float kShotForce = 1500;       ///< force on the bullet for one physics step
  static constexpr float kSparkLife = 0.25f;      ///< seconds of game time

  void fields(host::Fields& f) override;
  void fixedUpdate() override;
  void onCollisionEnter(const host::Collision& c) override;

  /// Fires one copy of `metak` from the muzzle, along the weapon's +x axis.
  void fire();

  host::Ref<host::Object> metak;         ///< bullet template
  float timer = 0;                       ///< shot interval and strike cooldown, physics seconds
  host::Ref<host::Object> strujaEffect;  ///< spark template shown by the shocker

 private:
  bool held() const;
  bool shoots() const;
  bool strikes() const;
  void coolDown(float step);
  void aim();
  void strike(stick& s, const host::Collision& c);
  void applyStrike(stick& s);
  void showSpark(stick& s);
  void playOwnSound();

  float rot_z = 0;
  host::Vec3 diff;
  bool col = false;
};
