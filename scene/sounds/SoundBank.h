#pragma once

// Every sound effect in the game, synthesised from its recipe when first played (or on a thread
// of its own once a sound device is open: scene/sounds/RegisterClips.cpp).

#include <string>
#include <vector>

#include "host/audio/Synth.h"

namespace scene {

// One clip per effect, each under the name the game plays it by ("cry1", "shot3", "blast"...).
std::vector<host::ClipData> buildGameClips();

struct GameRecipe {
  std::string name;
  host::Recipe recipe;
};
// The recipe of every clip, by the same names, for clips made on first use.
std::vector<GameRecipe> gameClipRecipes();

}  // namespace scene
