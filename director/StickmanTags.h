#pragma once
// The tags a stickman's parts carry, which the world controller and every behaviour find them by.
// Kept apart from the rest of the stickman (stickmen/StickmanParts.h) and free of includes, so the
// world controller below the stickmen can name them.

#include <string_view>

namespace stickman {

/// Tags of the parts: the root and the limbs share "stick".
inline constexpr std::string_view kRootTag = "stick";
inline constexpr std::string_view kHeadTag = "glava";
inline constexpr std::string_view kTorsoTag = "telo1";
inline constexpr std::string_view kLimbTag = "stick";

}  // namespace stickman
