#pragma once
#include "host/core/World.h"

class display;

namespace scene {

/// Names of the effect templates that explosives, the cannon and the action buttons copy.
inline constexpr const char* kExplosionTemplate = "explosion";
inline constexpr const char* kBombExplosionTemplate = "bombExplosion";
inline constexpr const char* kMuzzleBlastTemplate = "muzzleBlast";
inline constexpr const char* kMuzzleFlashTemplate = "muzzleFlash";
inline constexpr const char* kSmokeTemplate = "dim";
inline constexpr const char* kShellTemplate = "raketa";

/// Builds the explosives and heavy weapons as inactive templates: the smoking and the explosive
/// barrel ("bure1", "bure2"), the bombs ("bomb1", "bomb2"), the cannon ("top1"), the tank
/// ("tank1"), the mortar ("minobacac1") with its shell, and the smoke puff and the blast
/// effects. The mortar's pictures go to `d.spritesMinobacacRaketa`. Pictures and clips come from
/// world.assets() by name.
void buildExplosiveTemplates(host::World& world, display& d);

}  // namespace scene
