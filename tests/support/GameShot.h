#pragma once
// A frame of a headless world as the player would see it: rendered offscreen through the PNG
// the game itself writes, then read back as RGBA pixels.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "host/render/Screenshot.h"
#include "host/core/World.h"

namespace game_test {

class GameShot {
 public:
  /// Renders the world now; `ok()` says whether it worked, `error` why not.
  explicit GameShot(host::World& world) {
    namespace fs = std::filesystem;
    fs::path file =
        fs::temp_directory_path() / ("stickbox_shot_" + std::to_string(::getpid()) + ".png");
    if (!host::saveScreenshot(world, file.string(), error)) return;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    fs::remove(file);
    if (!loaded) {
      error = IMG_GetError();
      return;
    }
    surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  ~GameShot() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  GameShot(const GameShot&) = delete;
  GameShot& operator=(const GameShot&) = delete;

  bool ok() const { return surface_ != nullptr; }
  /// The pixel at a screen point, clamped to the frame.
  SDL_Color at(host::Vec2 p) const {
    int x = std::clamp(int(p.x), 0, surface_->w - 1), y = std::clamp(int(p.y), 0, surface_->h - 1);
    auto* px = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {px[0], px[1], px[2], 255};
  }
  std::string error;

 private:
  SDL_Surface* surface_ = nullptr;
};

}  // namespace game_test
