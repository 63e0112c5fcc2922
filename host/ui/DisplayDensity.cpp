#include "host/ui/DisplayDensity.h"

#include <SDL2/SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "host/core/World.h"

namespace host {

float displayDpi(SDL_Window* window) {
#ifdef __EMSCRIPTEN__
  // A browser tells no inches, only how many device pixels make one of its own; on a phone one
  // of those is about a dp.
  (void)window;
  double ratio = emscripten_get_device_pixel_ratio();
  return ratio > 0 && ratio < 12 ? static_cast<float>(World::kBaselineDpi * ratio)
                                 : World::kBaselineDpi;
#else
  int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  float diagonal = 0, across = 0, down = 0;
  if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &diagonal, &across, &down) != 0)
    return World::kBaselineDpi;
  // Some drivers leave the diagonal out, or report nonsense for a virtual screen.
  float dpi = diagonal > 0 ? diagonal : across;
  return dpi >= 20 && dpi <= 2000 ? dpi : World::kBaselineDpi;
#endif
}

}  // namespace host
