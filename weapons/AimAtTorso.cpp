/*
 * Asks the world's display for the nearest torso and turns the offset to it into a unit vector and
 * an angle in degrees.
 */
#include "weapons/AimAtTorso.h"

#include <cmath>

#include "host/core/Object.h"
#include "host/core/World.h"
#include "director/display.h"

namespace {
constexpr float kDegreesPerRadian = 57.29578f;

// A vector of length 0.00001 or less normalises to zero.
host::Vec3 normalized(host::Vec3 v) {
  float m = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return m > 1e-5f ? host::Vec3{v.x / m, v.y / m, v.z / m} : host::Vec3{};
}
}  // namespace

// A world without a display also gives nothing. At the torso itself diff is zero and atan2(0, 0)
// makes the angle 0.
std::optional<TorsoAim> aimAtNearestTorso(host::World& world, host::Vec3 from) {
  display* d = display::find(world);
  host::Object* torso = d ? d->getNearestStick(from.xy()) : nullptr;
  if (!torso) return std::nullopt;
  TorsoAim aim;
  aim.diff = normalized(torso->position() - from);
  aim.angle = std::atan2(aim.diff.y, aim.diff.x) * kDegreesPerRadian;
  return aim;
}
