#pragma once
#include "host/core/Assets.h"

namespace scene {

/// Synthesises every sound effect of the game and registers it in the assets under its name
/// ("cry1", "shot3", "blast"...); a clip already there keeps its name. Returns how many clips
/// were registered.
int registerGameClips(host::Assets& assets);

}  // namespace scene
