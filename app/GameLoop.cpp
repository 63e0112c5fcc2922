#include "app/GameLoop.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "host/audio/AudioBackend.h"
#include "host/core/World.h"
#include "host/physics/Physics.h"
#include "host/ui/DisplayDensity.h"
#include "host/ui/Input.h"

namespace app {

namespace {
// A longer frame (a stall, a dragged window) is played as this much so nothing jumps.
constexpr double kLongestFrame = 0.1;

double secondsSince(uint64_t counter) {
  return double(SDL_GetPerformanceCounter() - counter) / double(SDL_GetPerformanceFrequency());
}
}  // namespace

GameLoop::GameLoop(host::World& world, SDL_Window* window, SDL_Renderer* renderer, float dpi)
    : world_(world), window_(window), fixedDpi_(dpi), events_(world), renderer_(renderer) {
  syncScreenSize();
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
    displayRate_ = mode.refresh_rate;
}

void GameLoop::syncScreenSize() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_.sdl(), &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  if (pw <= 0 || ph <= 0) return;  // minimised
  world_.screenWidth = pw;
  world_.screenHeight = ph;
  // Read again with the size: a window dragged onto another display takes that one's density.
  world_.screenDpi = fixedDpi_ > 0 ? fixedDpi_ : host::displayDpi(window_);
  if (ww > 0 && wh > 0) events_.setPixelScale({float(pw) / ww, float(ph) / wh});
}

bool GameLoop::iterate() {
  uint64_t frameStart = SDL_GetPerformanceCounter();
  double dt =
      lastCounter_
          ? std::min(double(frameStart - lastCounter_) / double(SDL_GetPerformanceFrequency()),
                     kLongestFrame)
          : 1.0 / 60;
  lastCounter_ = frameStart;

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (events_.handle(e)) {
      case host::SdlEvents::Action::quit:
        return false;
      case host::SdlEvents::Action::resized:
        syncScreenSize();
        break;
      case host::SdlEvents::Action::toggleOverlay:
        overlay_.visible = !overlay_.visible;
        break;
      case host::SdlEvents::Action::none:
        break;
    }
  }

  world_.physics().stepSeconds = 0;
  world_.step(static_cast<float>(dt));
  syncTextInput();
  settings_.keep(world_);
  world_.audio().advance(static_cast<float>(dt));
  double physics = world_.physics().stepSeconds;

  uint64_t renderStart = SDL_GetPerformanceCounter();
  renderer_.render(world_);
  overlay_.draw(renderer_, world_);
  double render = secondsSince(renderStart);  // before present, which may wait for vsync
  renderer_.present();
  overlay_.record(dt, physics, render);
  pace(frameStart);
  return !world_.app().quitRequested;
}

// A phone shows its keyboard only while a text field wants one; SDL reports typing as text.
void GameLoop::syncTextInput() {
  bool wanted = world_.input().textInputWanted;
  if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (wanted)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

// With no target the display's own rate is the cap: where vsync works, present() has already
// waited and nothing more happens; where it does not (a virtual display), the loop would
// otherwise spin a core for nothing.
void GameLoop::pace(uint64_t frameStart) {
#ifdef __EMSCRIPTEN__
  (void)frameStart;  // in the browser each frame is one animation frame: no waiting here
#else
  int fps = world_.app().targetFrameRate > 0 ? world_.app().targetFrameRate : displayRate_;
  double left = 1.0 / fps - secondsSince(frameStart);
  if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
#endif
}

}  // namespace app
