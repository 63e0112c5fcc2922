#pragma once
#include <vector>

#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"
#include "host/core/Vec.h"

namespace host {
class AudioSource;
class Collider;
class Object;
class World;
}  // namespace host

/// The life of one stickman, on its root: health and bar, standing or limp, whole or apart,
/// slow death, zombie skin, helmet and the firearm in its hand. Every weapon, hazard and
/// machine hurts a stickman through these operations, found with stickman::ownerOf(part).
class stick : public host::BehaviourOf<stick> {
 public:
  std::vector<host::Ref<host::Collider>> childrens;
  host::Ref<host::Object> myCopy;
  host::Ref<host::Object> healthBar;
  int health = 10;
  bool joint = true;
  bool stay = true;
  int stickSkin = 0;
  bool deathing = false;
  float deathingTimer = 0;
  int deathingCount = 0;
  int stickIndex = 0;
  bool skafander = false;
  bool puskaActive = false;
  bool timer = false;
  float timerCount = 0;

  /// Every collider under `root` that is active below it, the root's own first, depth first.
  /// Works on inactive templates too (the root's own active flag is not looked at).
  static std::vector<host::Ref<host::Collider>> activeColliders(const host::Object& root);

  void minusHealth(int minus);
  void stayOff();
  void deleteJoints();
  void changeZombie1();
  void changeZombie2();
  void changeZombie3();
  /// A blood splash at a world point.
  void createKrv(host::Vec2 pos);
  void BrokeJoint();
  /// One of the two cries (`display.stickDead`) on the stickman's own voice.
  void cry();

  void fields(host::Fields& f) override;
  void awake() override;
  void start() override;
  void update() override;

 private:
  void ignoreOwnCollisions();
  void removalCountdown();
  void slowDeath();
  void keepHealthBarOverHead();
  void reskin(const host::Object* zombieTemplate, int skin);
};
