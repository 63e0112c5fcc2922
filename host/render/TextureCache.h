#pragma once
#include <map>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace host {

struct Sprite;
class Assets;

/// Where a picture is to be read from: a texture and the rectangle of it the picture covers, in
/// texture coordinates (0 to 1; the whole texture for a picture of its own).
struct TexturePlace {
  SDL_Texture* texture = nullptr;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  bool opaque = false;  ///< every pixel of the picture is opaque
};

/// One SDL_Renderer's textures of the sprites it draws. The pictures that name an atlas are
/// packed into a few large textures (pages) at once, so that a crowd drawn from them is one
/// draw call; any other picture gets a texture of its own, made from its raster on first use.
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// Packs the atlas pictures of these assets into pages, the first time they are seen (and
  /// again when pictures for an atlas have been added since).
  void packAtlases(const Assets& assets);
  /// Where the sprite's picture is, or null when it cannot be drawn. Owned by the cache.
  const TexturePlace* get(const Sprite& sprite);
  void clear();
  /// Counts the textures made and destroyed: a texture kept elsewhere by address is still the
  /// one it was while this has not changed.
  unsigned generation() const { return generation_; }
  /// Atlas pages made so far.
  size_t pageCount() const { return pages_.size(); }
  /// Side of the atlas pages: this renderer's largest texture, 4096 pixels at most.
  int pageSide() const { return pageSide_; }

 private:
  struct Entry {
    TexturePlace place;
    SDL_Surface* source = nullptr;  ///< the raster it was made from
  };
  struct Packed {
    TexturePlace place;
    std::string name, path;  ///< of the sprite packed, so a different one at its address is not
    int x = 0, y = 0;        ///< its top-left pixel in the page
    int width = 0, height = 0, pageHeight = 0;  ///< the room it has, the page's height
    /// Waiting for its first draw; in its page; or drawn from a texture of its own after all
    /// (its raster is not what it was packed as).
    enum State { waiting, ready, alone } state = waiting;
  };
  const TexturePlace* single(const Sprite& sprite);
  void destroyPages();

  SDL_Renderer* renderer_;
  int pageSide_ = 4096;
  std::map<const Sprite*, Entry> entries_;
  std::map<const Sprite*, Packed> packed_;
  std::vector<SDL_Texture*> pages_;
  const Assets* packedAssets_ = nullptr;
  size_t packedSpriteCount_ = 0;
  std::vector<const Sprite*> packedMembers_;
  unsigned generation_ = 0;
};

}  // namespace host
