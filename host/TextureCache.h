#pragma once
#include <map>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace host {

struct Sprite;

/// One SDL_Renderer's textures of the sprites it has drawn, made from their rasters on first use.
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The sprite's texture, or null when its picture cannot be drawn. Owned by the cache.
  SDL_Texture* get(const Sprite& sprite);
  void clear();

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    SDL_Surface* source = nullptr;  ///< the raster it was made from
  };
  SDL_Renderer* renderer_;
  std::map<const Sprite*, Entry> entries_;
};

}  // namespace host
