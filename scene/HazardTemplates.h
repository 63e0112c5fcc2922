#pragma once
#include "host/core/World.h"

namespace scene {

/// Name of the tesla coil's spark template.
inline constexpr const char* kTeslaSparkTemplate = "struja";

/// Builds the hazards, creatures and small gadgets as inactive templates: the hot plate
/// "ringla1", "lavaBucket1", "sun1", the tesla coil "tesla1" (with its spark "struja"), the
/// alien "alien1", the saucer "alienBrod1", the trampoline "skakaonica1", the conveyor roller
/// "traka1", the turning star "rotate1" and the helmet "skafander". Pictures and clips come
/// from world.assets() by name.
void buildHazardTemplates(host::World& world);

}  // namespace scene
