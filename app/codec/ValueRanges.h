#pragma once
#include <nlohmann/json.hpp>

#include "host/core/Fields.h"
#include "host/core/Vec.h"
#include "host/physics/Rigidbody.h"
#include "host/render/Camera.h"

namespace app {

// What the values of an object itself and of the world's clock may be, the same for a script's
// `set` and for a scene brought back from a file or the undo history: a value the game would
// refuse from the player it refuses from a file too. Component fields carry their own ranges.

/// How far anything may be placed (positions, follow offsets, the camera).
inline constexpr host::Range kPlaceRange =
    host::Range::between(-host::kWorldLimit, host::kWorldLimit);
/// How far anything may be turned, in degrees.
inline constexpr host::Range kTurnRange = host::Range::between(-1e6, 1e6);
inline constexpr host::Range kSpeedRange =
    host::Range::between(-host::Rigidbody::kSpeedLimit, host::Rigidbody::kSpeedLimit);
/// How large an object may be scaled either way (negative scales mirror it). `set` also keeps
/// scales from going under kSmallestScale (checkedScale); the game itself goes there (a health
/// bar at 0), so a scene brought back does not.
inline constexpr host::Range kScaleRange = host::Range::between(-1e4, 1e4);
inline constexpr double kSmallestScale = 0.001;
inline constexpr host::Range kCameraSizeRange =
    host::Range::between(host::Camera::kMinSize, host::Camera::kMaxSize);
/// The game's own time scale (slow motion is 0.25) and the length of a physics step in seconds.
inline constexpr host::Range kTimeScaleRange = host::Range::between(0.001, 100);
inline constexpr host::Range kStepLengthRange = host::Range::between(0.0001, 0.1);
/// Seconds until a delayed removal.
inline constexpr host::Range kDelayRange = host::Range::between(0, 1e9);

/// The one check of a number from outside: it must be a number, fit the float the game keeps and
/// lie in the range. Throws InputError ("takes numbers from 0 to 1, not 7") otherwise.
float checkedNumber(double v, const host::Range& r);
float checkedNumber(const nlohmann::ordered_json& v, const host::Range& r);
/// A scale: each part within kScaleRange and at least kSmallestScale either way.
host::Vec3 checkedScale(host::Vec3 s);

}  // namespace app
