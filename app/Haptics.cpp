/*
 * Looks for an SDL haptic device that can rumble and gives the world a callback that plays on it.
 */
#include "app/Haptics.h"

#include <SDL2/SDL.h>

#include "host/core/Application.h"
#include "host/core/World.h"

namespace app {

void attachHaptics(host::World& world) {
  // On failure the world's vibrator stays as it was.
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* device = SDL_HapticOpen(i);
    if (!device) continue;
    if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
      // Open for the whole run: SDL closes it when it quits.
      world.app().vibrator = [device](float strength, int milliseconds) {
        SDL_HapticRumblePlay(device, strength, static_cast<Uint32>(milliseconds));
      };
      return;
    }
    // Only rejected devices get here; the chosen one must stay open for the callback.
    SDL_HapticClose(device);
  }
}

}  // namespace app
