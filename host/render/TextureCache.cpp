#include "host/render/TextureCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

#include "host/core/Assets.h"
#include "host/render/AtlasLayout.h"
#include "host/render/SpriteRaster.h"

namespace host {

namespace {

// Pixels of border round each picture of a page: its edge pixels copied outwards, so that
// filtering at the picture's edge reads what a texture of its own would (its edge), never a
// neighbour.
constexpr int kBorder = 2;
constexpr int kLargestPage = 4096;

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

// Puts an RGBA32 raster into a page with its top-left pixel at (x, y), and its edges into the
// border round it.
bool upload(SDL_Texture* page, int x, int y, SDL_Surface* raster) {
  int w = raster->w, h = raster->h, bw = w + 2 * kBorder, bh = h + 2 * kBorder;
  std::vector<Uint32> pixels(size_t(bw) * bh);
  for (int row = 0; row < bh; ++row) {
    int from = std::clamp(row - kBorder, 0, h - 1);
    const Uint32* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(raster->pixels) +
                                                        from * raster->pitch);
    Uint32* dst = &pixels[size_t(row) * bw];
    std::copy(src, src + w, dst + kBorder);
    std::fill(dst, dst + kBorder, src[0]);
    std::fill(dst + kBorder + w, dst + bw, src[w - 1]);
  }
  SDL_Rect at{x - kBorder, y - kBorder, bw, bh};
  return SDL_UpdateTexture(page, &at, pixels.data(), bw * 4) == 0;
}

void setUp(SDL_Texture* texture) {
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    int most = std::min(info.max_texture_width, info.max_texture_height);
    while (most > 0 && pageSide_ > most) pageSide_ /= 2;
  }
  pageSide_ = std::min(pageSide_, kLargestPage);
}

TextureCache::~TextureCache() { clear(); }

void TextureCache::destroyPages() {
  for (SDL_Texture* t : pages_) SDL_DestroyTexture(t);
  pages_.clear();
  packed_.clear();
}

void TextureCache::clear() {
  for (auto& [sprite, e] : entries_)
    if (e.place.texture) SDL_DestroyTexture(e.place.texture);
  entries_.clear();
  destroyPages();
  packedAssets_ = nullptr;
  packedMembers_.clear();
  ++generation_;
}

// Only where each picture goes is settled now, from the sizes the pictures rasterise at; each
// is rasterised and put in its place when first drawn, as a picture of its own would be.
void TextureCache::packAtlases(const Assets& assets) {
  const auto& sprites = assets.sprites();
  if (packedAssets_ == &assets && packedSpriteCount_ == sprites.size()) return;
  packedAssets_ = &assets;
  packedSpriteCount_ = sprites.size();
  std::vector<const Sprite*> members;
  for (auto& [name, sprite] : sprites)
    if (!sprite->atlas.empty() && !sprite->path.empty() && sprite->encoded.empty())
      members.push_back(sprite.get());
  if (members == packedMembers_) return;  // pictures came, but none for an atlas
  destroyPages();
  ++generation_;
  packedMembers_ = members;
  // Groups in the order of their names, so that the same assets always pack the same way.
  std::map<std::string, int> groups;
  for (const Sprite* s : members) groups.emplace(s->atlas, 0);
  int n = 0;
  for (auto& [name, index] : groups) index = n++;
  std::vector<AtlasPicture> pictures;
  for (const Sprite* s : members) {
    AtlasPicture p{0, 0, groups[s->atlas]};
    rasterSize(*s, p.width, p.height);
    pictures.push_back(p);
  }
  AtlasLayout layout = packAtlas(pictures, pageSide_, kBorder);
  for (int height : layout.pageHeights) {
    SDL_Texture* page = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STATIC, pageSide_, height);
    if (!page) break;
    setUp(page);
    pages_.push_back(page);
  }
  for (size_t i = 0; i < members.size(); ++i) {
    const AtlasPlace& at = layout.places[i];
    if (at.page < 0 || at.page >= int(pages_.size())) continue;  // drawn from a texture of its own
    Packed& p = packed_[members[i]];
    p.place.texture = pages_[at.page];
    p.name = members[i]->name;
    p.path = members[i]->path;
    p.x = at.x;
    p.y = at.y;
    p.width = pictures[i].width;
    p.height = pictures[i].height;
    p.pageHeight = layout.pageHeights[at.page];
  }
}

const TexturePlace* TextureCache::get(const Sprite& sprite) {
  auto it = packed_.find(&sprite);
  if (it == packed_.end() || it->second.name != sprite.name || it->second.path != sprite.path ||
      !sprite.encoded.empty())
    return single(sprite);
  Packed& p = it->second;
  if (p.state == Packed::waiting) {
    // The rasteriser keeps the picture's aspect, so a side may come out a pixel short of the
    // size it was packed at.
    SDL_Surface* raster = spriteSurface(sprite);
    bool fits = raster && raster->format->format == SDL_PIXELFORMAT_RGBA32 &&
                raster->w <= p.width && raster->h <= p.height;
    p.state = fits && upload(p.place.texture, p.x, p.y, raster) ? Packed::ready : Packed::alone;
    if (p.state == Packed::ready) {
      float w = float(pageSide_), h = float(p.pageHeight);
      p.place.u0 = p.x / w;
      p.place.v0 = p.y / h;
      p.place.u1 = (p.x + raster->w) / w;
      p.place.v1 = (p.y + raster->h) / h;
      p.place.opaque = allOpaque(raster);
    }
  }
  return p.state == Packed::ready ? &p.place : single(sprite);
}

const TexturePlace* TextureCache::single(const Sprite& sprite) {
  SDL_Surface* raster = spriteSurface(sprite);
  Entry& e = entries_[&sprite];
  if (e.source == raster && (e.place.texture || !raster))
    return e.place.texture ? &e.place : nullptr;
  // A new raster behind the same address: the sprite was replaced.
  if (e.place.texture) SDL_DestroyTexture(e.place.texture);
  ++generation_;
  e = Entry{{raster ? SDL_CreateTextureFromSurface(renderer_, raster) : nullptr}, raster};
  if (!e.place.texture) return nullptr;
  setUp(e.place.texture);
  e.place.opaque = allOpaque(raster);
  return &e.place;
}

}  // namespace host
