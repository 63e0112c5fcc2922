#pragma once
#include <vector>

#include "host/core/World.h"

namespace scene {

/// Top of the ground that everything stands on, in world units.
inline constexpr float kGroundTop = -4;
/// How high above the ground things come to rest: a stickman lying down, a barrel on its side.
inline constexpr float kRestingStrip = 1.5f;
/// The walls' inner faces at x = ±kWallInnerX and the ceiling's underside: the walled arena
/// fits the widest zoom (camera size 10 shows 20 units high, 35.5 wide), so the player can see
/// all of it at once.
inline constexpr float kWallInnerX = 17;
inline constexpr float kCeilingY = 15;
/// Where the player's hand puts new things: inside the walls, with room for a wide item, above
/// the ground and under the ceiling. The camera pans further than the walls; new things do not.
inline constexpr host::Vec2 kPlaceMin{-kWallInnerX + 2, kGroundTop};
inline constexpr host::Vec2 kPlaceMax{kWallInnerX - 2, kCeilingY - 1};

/// The finger anchor: a kinematic body with the grab hinge and the "HingeCheckerCollider"
/// trigger. Built first, so that any picture under the pointer is on top of its checker.
host::Object* buildFingerAnchor(host::World& world);
/// Ground, and the walls under "Zid" that close the play area left, right and above.
void buildGroundAndWalls(host::World& world);
/// The three backgrounds, the one at `shown` active.
std::vector<host::Object*> buildBackgrounds(host::World& world, int shown);
/// The inactive blood-splash template "blood": drops with bodies and colliders.
host::Object* buildBloodTemplate(host::World& world);
/// The bin's trigger area in the world, following the bin control.
host::Object* buildBinArea(host::World& world, host::Object* binControl);

}  // namespace scene
