#pragma once
#include "host/World.h"

namespace scene {

/// Builds the weapon templates as inactive root objects named after the template ("puska1" to
/// "puska5", the melee items, the bullet and the shocker's spark).
void buildWeaponTemplates(host::World& world);

}  // namespace scene
