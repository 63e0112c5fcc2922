#pragma once

struct SDL_Window;

namespace host {

/// The dots per inch of the display the window is on, as SDL reports them (a phone reports its
/// density bucket, 420 or 480 say); World::kBaselineDpi where the display says nothing or SDL
/// cannot tell. In a browser, the baseline times the device pixels per CSS pixel.
float displayDpi(SDL_Window* window);

}  // namespace host
