#pragma once
// The one way a game world is set up: the window, the scripted driver, the tests and the
// benchmark all start here.

#include <string>

#include "host/core/Assets.h"
#include "host/core/Settings.h"
#include "host/core/World.h"

namespace scene {

/// The settings file shipped with the game.
std::string defaultSettingsPath();

/// The shipped art (SVG, rasterised) and every synthesised sound clip, into `assets`.
void loadGameAssets(host::Assets& assets);

/// A world ready for its first frame: the game's assets, the default scene, and every
/// control's handler checked. Throws host::BindingError naming each control bound to a
/// handler that no behaviour provides.
void startGame(host::World& world, const host::Settings& settings);

}  // namespace scene
