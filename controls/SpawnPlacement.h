#pragma once
#include <optional>

#include "host/core/Vec.h"

namespace host {
class Object;
}  // namespace host

/// Where a new thing may stand: somewhere inside a rectangle of the world, not overlapping any
/// solid collider that is not its own (debris and trigger areas do not count).
class SpawnPlacement {
 public:
  /// The world rectangle of an object's solid colliders, with its parts; nothing when it has
  /// none in the physics (inactive).
  struct Bounds {
    host::Vec2 min, max;
    host::Vec2 size() const { return max - min; }
    host::Vec2 centre() const { return (min + max) * 0.5f; }
  };
  static std::optional<Bounds> boundsOf(const host::Object& root);

  /// True when one of the root's solid colliders, moved by `shift`, overlaps a solid collider
  /// of something else.
  static bool overlaps(const host::Object& root, host::Vec2 shift);

  /// Moves a copy made in this frame by `wanted`, and from there the least way (upward first)
  /// that frees it, keeping its position inside [areaMin, areaMax]. Without a clear place near,
  /// it only takes the wanted move (brought inside the area).
  static void settle(host::Object& root, host::Vec2 areaMin, host::Vec2 areaMax,
                     host::Vec2 wanted = {});
};
