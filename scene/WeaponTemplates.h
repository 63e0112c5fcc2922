#pragma once
#include "host/core/World.h"

namespace scene {

/// Names of the bullet and spark templates that the weapons copy.
inline constexpr const char* kBulletTemplate = "metak";
inline constexpr const char* kSparkTemplate = "strujaEffect";
/// The syringes are "spric1" to "spric6", each named after the number that says what it does.
inline constexpr const char* kSyringeTemplate = "spric";
inline constexpr int kSyringeCount = 6;

/// Builds the weapon templates as inactive root objects named after the template ("puska1" to
/// "puska5", the melee items, the syringes, the bullet and the shocker's spark). Sprites and clips
/// come from world.assets() by name and must be registered first; a missing one is simply left
/// empty.
void buildWeaponTemplates(host::World& world);

}  // namespace scene
