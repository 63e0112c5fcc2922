/*
 * Draws a world into a surface in memory and stores it as a PNG. Both public functions go through
 * `renderToPng`, which lets an `SdlRenderer` draw one frame and hands the surface to `writePng`;
 * that encodes into memory first and then writes the file. Failures come back as false with the
 * reason in `error`.
 */
#include "host/render/Screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "host/core/World.h"
#include "host/render/SdlRenderer.h"

namespace host {

namespace {

// SDL_image writes through an RWops; this one gathers the bytes, so that the file is written
// by one stream whose failure (a full disk) is seen.
size_t gather(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* out = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
  auto* bytes = static_cast<const unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size * count);
  // Reports everything as taken; a lower count would mean a failed write.
  return count;
}

bool writePng(SDL_Surface* surface, const std::string& path, std::string& error) {
  std::vector<unsigned char> png;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    error = std::string("cannot encode: ") + SDL_GetError();
    return false;
  }
  rw->write = gather;
  rw->close = [](SDL_RWops* r) {
    SDL_FreeRW(r);
    return 0;
  };
  rw->hidden.unknown.data1 = &png;
  // The 1 hands `rw` over: SDL_image closes it, which frees it through the lambda above. `png`
  // must outlive that.
  bool encoded = IMG_SavePNG_RW(surface, rw, 1) == 0;
  if (!encoded || png.empty()) {
    error = std::string("cannot encode: ") + IMG_GetError();
    return false;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closing flushes what is still buffered, so the check after it also sees a late failure.
  file.close();
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace

namespace {

bool renderToPng(World& world, int w, int h, bool controls, const std::string& pngPath,
                 std::string& error) {
  // Refused before anything is allocated: at the limit of 8192 x 8192 the surface alone takes 256
  // MiB.
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) {
    error = "screen size " + std::to_string(w) + "x" + std::to_string(h) + " cannot be captured";
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = std::string("cannot make a surface: ") + SDL_GetError();
    return false;
  }
  // Draws straight into the surface's pixels, so the surface is freed last.
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  bool ok = sdl != nullptr;
  if (!ok) error = std::string("cannot make a software renderer: ") + SDL_GetError();
  if (ok) {
    {
      SdlRenderer renderer(sdl);  // its textures go before the SDL renderer does
      renderer.drawsControls = controls;
      renderer.render(world);
      // SDL queues draw calls; this runs them, so that the surface holds the whole frame before it
      // is encoded.
      SDL_RenderFlush(sdl);
    }
    SDL_DestroyRenderer(sdl);
    if (!pngPath.empty()) {
      std::error_code ec;
      auto folder = std::filesystem::path(pngPath).parent_path();
      // A folder that cannot be made is not reported here: writing the file then fails and gives
      // the reason.
      if (!folder.empty()) std::filesystem::create_directories(folder, ec);
      ok = writePng(surface, pngPath, error);
    }
  }
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace

bool saveScreenshot(World& world, const std::string& pngPath, std::string& error) {
  return renderToPng(world, world.screenWidth, world.screenHeight, true, pngPath, error);
}

// The camera sees the world at the screen's proportions: at the picture's for this frame.
bool saveWorldPicture(World& world, const std::string& pngPath, int width, int height,
                      std::string& error) {
  int screenWidth = world.screenWidth, screenHeight = world.screenHeight;
  world.screenWidth = width;
  world.screenHeight = height;
  bool ok = renderToPng(world, width, height, false, pngPath, error);
  // `renderToPng` reports failure by its result, so success and failure both pass through here and
  // the world gets its own size back.
  world.screenWidth = screenWidth;
  world.screenHeight = screenHeight;
  return ok;
}

}  // namespace host
