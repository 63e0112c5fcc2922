#pragma once
#include "host/core/Settings.h"
#include "host/core/World.h"

namespace scene {

/// Builds the game's one scene, "SampleScene", into an empty world: camera with the world
/// controller, ground and walls, templates (inactive), controls, and the stickmen standing at
/// start. The world's assets must be loaded already (see startGame()).
void buildDefaultScene(host::World& world, const host::Settings& settings);

/// Folder of the shipped art, sounds and settings.
const char* dataFolder();

}  // namespace scene
