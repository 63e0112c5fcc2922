#include "host/render/TextureCache.h"

#include <SDL2/SDL.h>

#include "host/render/SpriteRaster.h"

namespace host {

namespace {
// Every pixel of an RGBA32 surface fully opaque.
bool allOpaque(SDL_Surface* s) {
  if (s->format->format != SDL_PIXELFORMAT_RGBA32) return false;
  for (int y = 0; y < s->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x)
      if (row[x * 4 + 3] != 255) return false;
  }
  return true;
}
}  // namespace

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
  for (auto& [sprite, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
  opaque_.clear();
  ++generation_;
}

SDL_Texture* TextureCache::get(const Sprite& sprite) {
  SDL_Surface* raster = spriteSurface(sprite);
  Entry& e = entries_[&sprite];
  if (e.source == raster && (e.texture || !raster)) return e.texture;
  // A new raster behind the same address: the sprite was replaced.
  if (e.texture) {
    opaque_.erase(e.texture);
    SDL_DestroyTexture(e.texture);
  }
  ++generation_;
  e = Entry{raster ? SDL_CreateTextureFromSurface(renderer_, raster) : nullptr, raster};
  if (e.texture) {
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    if (allOpaque(raster)) opaque_.insert(e.texture);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
  }
  return e.texture;
}

}  // namespace host
