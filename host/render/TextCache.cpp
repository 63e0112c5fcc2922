/*
 * Renders text labels into textures and keeps them by text, pixel size, wrap width and alignment.
 * get returns a stored label or makes one through font, which opens each size once; clear drops
 * the labels but leaves the fonts open.
 */
#include "host/render/TextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>

namespace host {

namespace {
// Labels change (counters, names); past this many the cache starts over.
constexpr size_t kMaxLabels = 512;
}  // namespace

// The textures belong to the SDL renderer, so the cache must go before the renderer does.
TextCache::~TextCache() {
  clear();
  for (auto& [size, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

void TextCache::clear() {
  for (auto& [key, label] : labels_)
    if (label.texture) SDL_DestroyTexture(label.texture);
  labels_.clear();
}

TTF_Font* TextCache::font(int pixelSize) {
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  // Null is stored for the size, so a failed start or open is not tried again on each call.
  if (!TTF_WasInit() && TTF_Init() != 0) return fonts_[pixelSize] = nullptr;
  TTF_Font* f = TTF_OpenFont(kFontPath, pixelSize);
  if (!f && !fontMissingReported_) {
    std::fprintf(stderr, "cannot open font %s: %s\n", kFontPath, TTF_GetError());
    fontMissingReported_ = true;
  }
  return fonts_[pixelSize] = f;
}

TextCache::Label TextCache::get(const std::string& text, int pixelSize, int wrapWidth, int align) {
  // Clamped before the key is built, so sizes 300 and 256 share one font and one label.
  pixelSize = std::clamp(pixelSize, 4, 256);
  wrapWidth = std::max(wrapWidth, 0);
  Key key{text, pixelSize, wrapWidth, align};
  if (auto it = labels_.find(key); it != labels_.end()) return it->second;
  // This destroys the textures of labels returned earlier: with 512 stored, the next new label
  // leaves the cache holding only itself.
  if (labels_.size() >= kMaxLabels) clear();
  Label label;
  TTF_Font* f = text.empty() ? nullptr : font(pixelSize);
  if (f) {
    // Alignment is a setting of the font, shared by all labels of this size, so it is set before
    // each rendering.
    TTF_SetFontWrappedAlign(f, std::clamp(align, 0, 2));
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth));
    if (s) {
      label = {SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h};
      SDL_FreeSurface(s);
      if (label.texture) SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
    }
  }
  return labels_[key] = label;
}

}  // namespace host
