/*
 * Keeps one texture per sprite address and remakes it when spriteSurface returns a different
 * raster.
 */
#include "host/TextureCache.h"

#include <SDL2/SDL.h>

#include "host/SpriteRaster.h"

namespace host {

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
  for (auto& [sprite, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
}

SDL_Texture* TextureCache::get(const Sprite& sprite) {
  SDL_Surface* raster = spriteSurface(sprite);
  Entry& e = entries_[&sprite];
  // A missing raster is remembered as a null texture and returns at once; a texture that failed to
  // form from a real raster is tried again.
  if (e.source == raster && (e.texture || !raster)) return e.texture;
  // A new raster behind the same address: the sprite was replaced.
  if (e.texture) SDL_DestroyTexture(e.texture);
  e = Entry{raster ? SDL_CreateTextureFromSurface(renderer_, raster) : nullptr, raster};
  if (e.texture) {
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
  }
  return e.texture;
}

}  // namespace host
