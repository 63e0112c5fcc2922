#pragma once
// What the libFuzzer targets over the whole game share: the settings and the art and sounds,
// made once (synthesising every clip for each input would leave a handful of runs a second),
// and no window or sound device.
#include <cstdlib>

#include "host/core/Assets.h"
#include "host/core/Settings.h"
#include "scene/Bootstrap.h"

namespace fuzz_game {

inline const host::Settings& settings() {
  static const host::Settings s = host::Settings::load(scene::defaultSettingsPath());
  return s;
}

inline host::Assets& assets() {
  static host::Assets* a = [] {
    auto* made = new host::Assets;
    scene::loadGameAssets(*made);
    return made;
  }();
  return *a;
}

/// For LLVMFuzzerInitialize: offscreen drawing, no sound, the settings and assets made.
inline void headless() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  settings();
  assets();
}

}  // namespace fuzz_game
