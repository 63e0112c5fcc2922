#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"

namespace host {
class Object;
class Rigidbody;
}  // namespace host

/// The flying saucer: abducts the stickman being dragged into it, rises for 1 s, races
/// sideways, and at a wall drops a fresh limp copy of its passenger with a cry. A passenger
/// still on board when the flight ends at 5 s is dropped where the saucer is.
class AlienBrod : public host::BehaviourOf<AlienBrod> {
 public:
  static constexpr float kRise = 5, kRace = 30;           ///< world units per second
  static constexpr float kRiseTime = 1, kFlightTime = 5;  ///< seconds of game time
  static constexpr float kDropHeight = 1.5f;
  static constexpr float kThrowX = 1000, kThrowY = 2000;

  bool playerIn = false;
  bool go = false;
  host::Ref<host::Object> stickCopy;
  host::Ref<host::Rigidbody> rb;
  int r = 1;

  void fields(host::Fields& f) override;
  void awake() override;
  void update() override;
  void onCollisionEnter(const host::Collision& c) override;
  /// A saucer brought back with a passenger sets off on its flight again.
  void onRestored() override;

 private:
  bool abduct(const host::Object& other);
  void dropPassenger();
  host::Routine SetPlayerOut();
  host::Routine SetBrodGo();
};
