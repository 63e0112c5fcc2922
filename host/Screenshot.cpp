/*
 * Draws the world into a memory surface with SDL's software renderer and saves it as a PNG, so no
 * window is needed. A failure fills error and returns false.
 */
#include "host/Screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>

#include "host/SdlRenderer.h"
#include "host/World.h"

namespace host {

bool saveScreenshot(World& world, const std::string& pngPath, std::string& error) {
  int w = world.screenWidth, h = world.screenHeight;
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) {
    error = "screen size " + std::to_string(w) + "x" + std::to_string(h) + " cannot be captured";
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = std::string("cannot make a surface: ") + SDL_GetError();
    return false;
  }
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  bool ok = sdl != nullptr;
  if (!ok) error = std::string("cannot make a software renderer: ") + SDL_GetError();
  if (ok) {
    {
      SdlRenderer renderer(sdl);  // its textures go before the SDL renderer does
      renderer.render(world);
      // SDL may batch its drawing; the flush puts the pixels into the surface before it is saved.
      SDL_RenderFlush(sdl);
    }
    SDL_DestroyRenderer(sdl);
    std::error_code ec;
    auto folder = std::filesystem::path(pngPath).parent_path();
    // A bare file name has no folder to make. A failure here does not throw; it shows when the
    // save fails.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    ok = IMG_SavePNG(surface, pngPath.c_str()) == 0;
    if (!ok) error = "cannot write " + pngPath + ": " + IMG_GetError();
  }
  // Freed last, since the renderer draws into it and IMG_SavePNG reads it.
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace host
