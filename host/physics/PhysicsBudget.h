#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/core/Vec.h"

namespace host {

class Collider;
class Object;

/// Where a collider would stand: a box round it, and whose it is (pairs of one owner, a
/// stickman's own parts, do not count).
struct ColliderBounds {
  Vec2 lo, hi;
  uintptr_t owner = 0;
};

/// What a scene asks of the physics, looked at before its bodies reach it. Bodies spread out
/// cost little each; bodies piled onto one another cost a contact for every two of them, so a
/// few hundred copies dropped on one spot would stall a step for minutes and overflow the
/// engine's pair buffer. The limits leave room for every scene the game makes in play.
class PhysicsBudget {
 public:
  static constexpr size_t kMaxBodies = 6000;
  /// Pairs of colliders of different objects whose bounds overlap.
  static constexpr size_t kMaxOverlaps = 60000;
  /// Joints on any one body: copies all joined to one body would be pulled onto one spot.
  static constexpr size_t kMaxJointsOnABody = 64;

  /// Bounds round a collider whose object would stand at `position` scaled `scale` (the larger
  /// part either way), whatever way it is turned.
  void add(const Collider& c, Vec2 position, float scale, uintptr_t owner);
  /// The bodies and colliders of an object's tree as it stands, moved by `moveBy`; parts
  /// switched off themselves are left out, the root's own flag is not looked at (a template).
  void addTree(Object& root, uintptr_t owner, Vec2 moveBy = {});
  /// Where a part of a copy will stand, from its parent's side.
  struct LocalPose {
    Vec3 position, angles, scale;
    bool active = true;
  };
  /// The parts of a copy built aside as they will stand once they take these poses: `parts`
  /// from the root on, each after the part it hangs from, `poses` one for each.
  void addCopy(const std::vector<Object*>& parts, const std::vector<LocalPose>& poses,
               uintptr_t owner);

  size_t bodies() const { return bodies_; }
  /// Pairs of bounds of different owners that overlap; counting stops past `stopAfter`.
  size_t overlappingPairs(size_t stopAfter = kMaxOverlaps) const;
  /// Empty when all of it fits; else what is too much, in words ("6006 bodies, at most 6000").
  std::string overBudget() const;

 private:
  void addPart(Object& part, Vec2 position, float scale, uintptr_t owner);

  std::vector<ColliderBounds> bounds_;
  size_t bodies_ = 0;
  std::unordered_map<const void*, size_t> joints_;  ///< joints by the body they hold
};

}  // namespace host
