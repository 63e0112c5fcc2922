#pragma once
#include <map>
#include <set>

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
  /// Counts the textures made and destroyed: a texture kept elsewhere by address is still the
  /// one it was while this has not changed.
  unsigned generation() const { return generation_; }
  /// True for a texture of this cache whose every pixel is opaque.
  bool opaque(SDL_Texture* texture) const { return opaque_.count(texture) > 0; }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    SDL_Surface* source = nullptr;  ///< the raster it was made from
  };
  SDL_Renderer* renderer_;
  std::map<const Sprite*, Entry> entries_;
  unsigned generation_ = 0;
  std::set<SDL_Texture*> opaque_;
};

}  // namespace host
