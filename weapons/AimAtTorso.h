#pragma once
// How a held weapon finds what to point at: the nearest stickman torso in play.

#include <optional>

#include "host/core/Vec.h"

namespace host {
class World;
}  // namespace host

/// The way from a weapon to the torso it turns to face.
struct TorsoAim {
  host::Vec3 diff;  ///< unit vector from the weapon to the torso; zero when they coincide
  float angle = 0;  ///< degrees counter-clockwise from +x
};

/// The aim from `from` at the nearest torso in play, or nothing when no torso is in play.
std::optional<TorsoAim> aimAtNearestTorso(host::World& world, host::Vec3 from);
