#include "host/ui/DisplayDensity.h"

#include <SDL2/SDL.h>

#include "host/core/World.h"

namespace host {

float displayDpi(SDL_Window* window) {
  int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  float diagonal = 0, across = 0, down = 0;
  if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &diagonal, &across, &down) != 0)
    return World::kBaselineDpi;
  // Some drivers leave the diagonal out, or report nonsense for a virtual screen.
  float dpi = diagonal > 0 ? diagonal : across;
  return dpi >= 20 && dpi <= 2000 ? dpi : World::kBaselineDpi;
}

}  // namespace host
