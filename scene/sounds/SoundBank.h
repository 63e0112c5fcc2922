#pragma once

// Every sound effect in the game, synthesised from recipes at start-up.

#include <vector>

#include "host/Synth.h"

namespace scene {

// One clip per effect, each under the name the game plays it by ("cry1", "shot3", "blast"...).
std::vector<host::ClipData> buildGameClips();

}  // namespace scene
