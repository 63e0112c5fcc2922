#include "app/GameLoop.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "host/AudioBackend.h"
#include "host/Physics.h"
#include "host/World.h"

namespace app {

namespace {
// A longer frame (a stall, a dragged window) is played as this much so nothing jumps.
constexpr double kLongestFrame = 0.1;

double secondsSince(uint64_t counter) {
  return double(SDL_GetPerformanceCounter() - counter) / double(SDL_GetPerformanceFrequency());
}
}  // namespace

GameLoop::GameLoop(host::World& world, SDL_Window* window, SDL_Renderer* renderer)
    : world_(world), window_(window), events_(world), renderer_(renderer) {
  syncScreenSize();
}

void GameLoop::syncScreenSize() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_.sdl(), &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  if (pw <= 0 || ph <= 0) return;  // minimised
  world_.screenWidth = pw;
  world_.screenHeight = ph;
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
  world_.audio().advance(static_cast<float>(dt));
  double physics = world_.physics().stepSeconds;

  uint64_t renderStart = SDL_GetPerformanceCounter();
  renderer_.render(world_);
  overlay_.draw(renderer_, world_);
  double render = secondsSince(renderStart);  // before present, which may wait for vsync
  renderer_.present();
  overlay_.record(dt, physics, render);
  pace(frameStart);
  return true;
}

void GameLoop::pace(uint64_t frameStart) {
  int fps = world_.app().targetFrameRate;
  if (fps <= 0) return;  // vsync alone
  double left = 1.0 / fps - secondsSince(frameStart);
  if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
}

}  // namespace app
