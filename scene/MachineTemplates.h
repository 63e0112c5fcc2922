#pragma once
#include "host/core/World.h"

namespace scene {

/// Builds the machine templates as inactive roots: the circular saw "cirkular1", the lawn mower
/// "kosacica1", the washing machine "wash1" and the carousel "vrteska1". `blood` is the splash
/// template the saw bleeds with. Sprites and clips come from world.assets() by name.
void buildMachineTemplates(host::World& world, host::Object* blood);

}  // namespace scene
