/*
 * Turns a sprite into RGBA pixels and remembers the result by the sprite's address. spriteSurface
 * looks in the map first; on a miss it decodes the sprite's encoded bytes if there are any,
 * otherwise rasterises the SVG at its path, and stores what came out, null included. keepDecoded
 * fills the same map from outside, so a later spriteSurface call finds the picture ready. The map
 * has no lock, while decodePicture works without touching it.
 */
#include "host/render/SpriteRaster.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "host/core/Assets.h"
#include "host/render/PictureHeader.h"

// In the SDL_image 2.6 library but missing from some of its headers.
extern "C" SDL_Surface* IMG_LoadSizedSVG_RW(SDL_RWops* src, int width, int height);

namespace host {

namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// What a sprite looked like when it was rasterised: a different sprite reusing the address of a
// freed one is told apart by these.
struct Entry {
  std::string name, path;
  size_t encodedSize = 0;
  SurfacePtr surface;
};

std::map<const Sprite*, Entry>& cache() {
  static std::map<const Sprite*, Entry> entries;
  return entries;
}

// Takes over the surface given and frees it even when the conversion fails, so callers hold only
// the result.
SDL_Surface* toRgba(SDL_Surface* s) {
  if (!s) return nullptr;
  SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return out;
}

SDL_Surface* rasteriseSvg(const Sprite& sprite) {
  int w = 0, h = 0;
  rasterSize(sprite, w, h);
  SDL_RWops* file = SDL_RWFromFile(sprite.path.c_str(), "rb");
  if (!file) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(file, w, h);
  SDL_RWclose(file);
  return toRgba(s);
}

}  // namespace

void rasterSize(const Sprite& sprite, int& width, int& height) {
  float w = std::max(sprite.size.x, 0.0f) * kRasterPixelsPerUnit;
  float h = std::max(sprite.size.y, 0.0f) * kRasterPixelsPerUnit;
  // One factor shrinks both sides, which keeps the aspect: 20 by 5 units gives 3600 by 900, and
  // 2048/3600 brings that to 2048 by 512. A zero or negative size ends as 1 by 1.
  float longest = std::max(w, h);
  if (longest > kMaxRasterSide) {
    w *= kMaxRasterSide / longest;
    h *= kMaxRasterSide / longest;
  }
  width = std::max(1, static_cast<int>(std::lround(w)));
  height = std::max(1, static_cast<int>(std::lround(h)));
}

SDL_Surface* decodePicture(const std::vector<unsigned char>& bytes, std::string& error) {
  int w = 0, h = 0;
  if (!pictureHeader(bytes, w, h, error)) return nullptr;
  if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
    error = "picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is too large";
    return nullptr;
  }
  // SDL reads straight from the vector without copying it, so the bytes must stay put until the
  // load returns. The 1 makes IMG_Load_RW close the stream, on failure too.
  SDL_RWops* mem = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* s = toRgba(IMG_Load_RW(mem, 1));
  if (!s) error = std::string("cannot decode picture: ") + IMG_GetError();
  return s;
}

void keepDecoded(const Sprite& sprite, SDL_Surface* surface) {
  // Replacing an entry frees the surface it held, so a pointer spriteSurface gave out earlier for
  // this address must no longer be used.
  cache()[&sprite] = Entry{sprite.name, sprite.path, sprite.encoded.size(), SurfacePtr(surface)};
}

SDL_Surface* spriteSurface(const Sprite& sprite) {
  auto& entries = cache();
  auto it = entries.find(&sprite);
  // A match may hold null, the mark of an earlier failure, and that is returned as it is.
  if (it != entries.end() && it->second.name == sprite.name && it->second.path == sprite.path &&
      it->second.encodedSize == sprite.encoded.size())
    return it->second.surface.get();
  SDL_Surface* s = nullptr;
  std::string error;
  if (!sprite.encoded.empty()) {
    s = decodePicture(sprite.encoded, error);
  } else if (!sprite.path.empty()) {
    s = rasteriseSvg(sprite);
    if (!s) error = std::string("cannot rasterise ") + sprite.path + ": " + IMG_GetError();
  }
  if (!s && !error.empty())
    std::fprintf(stderr, "picture \"%s\": %s\n", sprite.name.c_str(), error.c_str());
  // A picture that failed is remembered too, so it is not retried every frame.
  entries[&sprite] = Entry{sprite.name, sprite.path, sprite.encoded.size(), SurfacePtr(s)};
  return s;
}

}  // namespace host
