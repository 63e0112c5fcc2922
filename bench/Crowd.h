#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "host/Ref.h"
#include "host/Rigidbody.h"
#include "host/World.h"

namespace bench {

/// The default scene with a crowd of copies of the "Stick" template along a wide floor: three
/// in four stand, every fourth is dropped from above, turned, onto its neighbours. A knife
/// hangs above the middle, held, so it aims at the nearest torso.
class Crowd {
 public:
  /// The default scene alone, after its first frame.
  explicit Crowd(uint64_t seed);
  /// Adds the floor, the stickmen and the knife.
  void populate(int stickmen);

  host::World& world() { return *world_; }
  int stickmen() const { return stickmen_; }
  /// The crowd's body parts, in the order the pushes pick them.
  const std::vector<host::Ref<host::Rigidbody>>& parts() const { return parts_; }
  /// A world-space force on one part for the next step (the part may be gone: then nothing).
  void push(size_t part, host::Vec2 force);

 private:
  void addFloor(float halfWidth);
  void addStickmen();
  void holdWeapon();

  std::unique_ptr<host::World> world_;
  int stickmen_ = 0;
  std::vector<host::Ref<host::Rigidbody>> parts_;
};

}  // namespace bench
