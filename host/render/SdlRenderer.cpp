/*
 * Draws a world's frame through SDL: the background, the sorted sprites and lines, then the
 * controls. Shapes become quads that `addOnScreen` clips into `vertices_` and `indices_`, scratch
 * buffers cleared for each shape. `submit` adds them to a batch that lasts while the texture stays
 * the same, or draws them at once on a software renderer. Whatever draws past the batch must flush
 * it first, or earlier shapes would land on top; `render` flushes the last one.
 */
#include "host/render/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/core/Assets.h"
#include "host/render/Camera.h"
#include "host/render/DrawList.h"
#include "host/ui/Image.h"
#include "host/render/LineRenderer.h"
#include "host/render/ScreenClip.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Text.h"
#include "host/ui/UiLayer.h"
#include "host/core/World.h"

namespace host {

namespace {

// Clamped before the conversion, so 1.2 gives 255 instead of wrapping round; 0.5 gives 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(clampf(v, 0, 1) * 255)); }

SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

Color tinted(Color c, const Material* m) {
  if (!m) return c;
  return {c.r * m->color.r, c.g * m->color.g, c.b * m->color.b, c.a * m->color.a};
}

Color lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

SDL_Vertex vertex(Vec2 p, SDL_Color c, float u = 0, float v = 0) { return {{p.x, p.y}, c, {u, v}}; }

}  // namespace

// The SDL renderer is borrowed and must outlive this object, which holds textures made on it.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Atlases atlases)
    : renderer_(renderer), textures_(renderer), texts_(renderer) {
  SDL_RendererInfo info;
  // A renderer whose info cannot be read counts as not software, so it is batched.
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  // Pictures in one atlas share a texture and so a batch. The software path draws piece by piece
  // and gains nothing from that, so it packs only when told to.
  useAtlases_ = !software_ || atlases == Atlases::always;
}

SdlRenderer::~SdlRenderer() {
  if (kept_.stretched) SDL_DestroyTexture(kept_.stretched);
}

void SdlRenderer::render(World& world) {
  // Read anew each frame, so that clipping follows a target that changed size.
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  Camera* camera = world.mainCamera();
  // Without a camera the frame is black and shows only the controls.
  SDL_Color bg = toSdl(camera ? camera->background : Color{0, 0, 0, 1});
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(renderer_);
  if (useAtlases_) textures_.packAtlases(world.assets());
  drawCalls_ = 0;
  if (camera) {
    for (const DrawItem& item : buildDrawList(world)) {
      if (item.sprite) drawSprite(*camera, *item.sprite);
      if (item.line) drawLine(*camera, *item.line);
    }
  }
  if (drawsControls) drawUi(world);
  flush();
  lastDrawCalls_ = drawCalls_;
}

void SdlRenderer::present() { SDL_RenderPresent(renderer_); }

void SdlRenderer::drawSprite(const Camera& camera, const SpriteRenderer& sr) {
  const TexturePlace* picture = textures_.get(*sr.sprite);
  if (!picture) return;
  const Object& o = sr.object();
  Vec2 size = sr.drawSize();
  Vec2 pivot = sr.sprite->pivot;
  // Corners relative to the pivot: size 2 x 4 with pivot (0.5, 0) gives x from -1 to 1 and y from
  // 0 to 4.
  float x0 = -pivot.x * size.x, x1 = x0 + size.x;
  float y0 = -pivot.y * size.y, y1 = y0 + size.y;
  // A flip swaps the texture coordinates and leaves the corners alone, so the sprite covers the
  // same area even with its pivot off centre.
  float uLeft = sr.flipX ? picture->u1 : picture->u0;
  float uRight = sr.flipX ? picture->u0 : picture->u1;
  float vTop = picture->v0, vBottom = picture->v1;
  SDL_Color c = toSdl(tinted(sr.color, sr.material));
  // The object's pose once for all four corners: a crowd draws thousands of sprites a frame.
  Vec2 origin = o.position().xy();
  Vec3 scale = o.lossyScale();
  // A picture turned about its upright (or level) axis shows foreshortened, its back mirrored.
  Vec3 turn = o.localEuler();
  // A turn of 60 degrees halves the width; one of 180 gives -1, which swaps left and right.
  scale.x *= std::cos(turn.y * kDegToRad);
  scale.y *= std::cos(turn.x * kDegToRad);
  Vec2 right = Vec2::fromAngle(o.rotation());
  // `right` turned a quarter counter-clockwise: at a rotation of 90 degrees `right` is (0, 1) and
  // `up` is (-1, 0).
  Vec2 up{-right.y, right.x};
  auto at = [&](float x, float y) {
    return camera.worldToScreen(origin + right * (x * scale.x) + up * (y * scale.y));
  };
  // The corners go round in order, as `addOnScreen` needs. World y grows upwards, so y1 pairs with
  // the top of the picture.
  SDL_Vertex v[4] = {vertex(at(x0, y1), c, uLeft, vTop), vertex(at(x1, y1), c, uRight, vTop),
                     vertex(at(x1, y0), c, uRight, vBottom), vertex(at(x0, y0), c, uLeft, vBottom)};
  drawOnScreen(picture, v);
}

// Only what is on screen reaches SDL: its software rasteriser walks a triangle's whole
// bounding box, so a picture scaled far past the screen would cost in proportion to its size.
void SdlRenderer::drawOnScreen(const TexturePlace* picture, const SDL_Vertex (&quad)[4]) {
  vertices_.clear();
  indices_.clear();
  addOnScreen(quad, width_, height_, vertices_, indices_);
  if (indices_.empty()) return;
  // One corner with an alpha below 255 is enough to need blending, even for an opaque picture.
  bool solid = picture && picture->opaque;
  for (int i = 0; i < 4 && solid; ++i) solid = quad[i].color.a == 255;
  submit(picture ? picture->texture : nullptr, solid);
}

void SdlRenderer::submit(SDL_Texture* texture, bool solid) {
  // `open` is needed beside the texture: a null texture is also a valid batch, that of plain
  // colours, and `flush` leaves the old pointer in place.
  if (!batch_.open || batch_.texture != texture) {
    flush();
    batch_.open = true;
    batch_.texture = texture;
    ++drawCalls_;
  }
  if (software_) {
    // SDL's software rasteriser draws piece by piece whatever it is handed, and finds upright
    // rectangles only in pairs of triangles of one piece. An opaque picture drawn without
    // see-through tint (a background, a tile) is copied there, not blended: on its fast path
    // when scaled. Elsewhere one blend mode keeps the batch whole.
    if (texture) SDL_SetTextureBlendMode(texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (!texture) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Comes after the blend mode is set, because it reads that mode back to tell whether the
    // picture is opaque.
    if (drawKeptStretch(texture)) return;
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    return;
  }
  // A shape's indices count from its own first vertex, so they are shifted: with 8 vertices in the
  // batch, 0 1 2 becomes 8 9 10.
  int base = static_cast<int>(batch_.vertices.size());
  batch_.vertices.insert(batch_.vertices.end(), vertices_.begin(), vertices_.end());
  for (int i : indices_) batch_.indices.push_back(base + i);
}

// Draws the batch and closes it, so the next `submit` starts and counts a new one. On the software
// path the batch holds no indices, and this only closes it.
void SdlRenderer::flush() {
  if (!batch_.indices.empty()) {
    if (!batch_.texture) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, batch_.texture, batch_.vertices.data(),
                       static_cast<int>(batch_.vertices.size()), batch_.indices.data(),
                       static_cast<int>(batch_.indices.size()));
  }
  batch_.vertices.clear();
  batch_.indices.clear();
  batch_.open = false;
}

// Call this right before a draw that goes past the batch: it puts earlier shapes underneath and
// counts the draw.
void SdlRenderer::beginOtherDraw() {
  flush();
  ++drawCalls_;
}

namespace {
// Compares exactly: a needless mismatch only costs another stretch, while a loose match could show
// an outdated picture.
bool sameCorners(const SDL_Vertex* a, const SDL_Vertex* b) {
  for (int i = 0; i < 4; ++i)
    if (a[i].position.x != b[i].position.x || a[i].position.y != b[i].position.y ||
        a[i].tex_coord.x != b[i].tex_coord.x || a[i].tex_coord.y != b[i].tex_coord.y ||
        a[i].color.r != b[i].color.r || a[i].color.g != b[i].color.g ||
        a[i].color.b != b[i].color.b || a[i].color.a != b[i].color.a)
      return false;
  return true;
}
}  // namespace

// Keeps one large opaque picture already stretched, so that drawing it again in the same place is
// a plain copy. False means the draw does not qualify or no texture could be made, and `submit`
// then draws it the usual way. There is room for one picture: two that take turns would be
// stretched anew each time.
bool SdlRenderer::drawKeptStretch(SDL_Texture* texture) {
  SDL_BlendMode blend;
  // Four vertices and six indices are one quad; a picture cut into tiles has more and is turned
  // away.
  if (!software_ || !texture || vertices_.size() != 4 || indices_.size() != 6 ||
      SDL_GetTextureBlendMode(texture, &blend) != 0 || blend != SDL_BLENDMODE_NONE)
    return false;
  // Whole pixels only, a quarter of the screen at least: a background, not a tile.
  float x0 = vertices_[0].position.x, x1 = x0, y0 = vertices_[0].position.y, y1 = y0;
  for (const SDL_Vertex& v : vertices_) {
    if (v.position.x != std::floor(v.position.x) || v.position.y != std::floor(v.position.y))
      return false;
    x0 = std::min(x0, v.position.x);
    x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y);
    y1 = std::max(y1, v.position.y);
  }
  int w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
  // On a screen of 800 x 600 a picture of 400 x 300 just qualifies: 4 x 120000 equals 480000.
  if (w <= 0 || h <= 0 || 4 * w * h < width_ * height_) return false;
  // The pointer alone would not do, since a new texture can get the address of a freed one; the
  // generation is compared too.
  bool same = kept_.stretched && kept_.source == texture &&
              kept_.generation == textures_.generation() &&
              sameCorners(kept_.corners, vertices_.data());
  if (!same) {
    // The kept texture is used again while the size stays the same, such as after a change of
    // picture or tint.
    if (kept_.stretched && (kept_.width != w || kept_.height != h)) {
      SDL_DestroyTexture(kept_.stretched);
      kept_.stretched = nullptr;
    }
    if (!kept_.stretched)
      kept_.stretched =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!kept_.stretched) return false;
    SDL_SetTextureBlendMode(kept_.stretched, SDL_BLENDMODE_NONE);
    kept_.width = w;
    kept_.height = h;
    std::vector<SDL_Vertex> local = vertices_;
    // Moved to the kept texture's own origin: a picture at (100, 50) is drawn there from (0, 0).
    for (SDL_Vertex& v : local) v.position = {v.position.x - x0, v.position.y - y0};
    SDL_SetRenderTarget(renderer_, kept_.stretched);
    SDL_RenderGeometry(renderer_, texture, local.data(), 4, indices_.data(), 6);
    // Back to the default target before the copy below, which would otherwise go into the kept
    // texture itself.
    SDL_SetRenderTarget(renderer_, nullptr);
    kept_.source = texture;
    kept_.generation = textures_.generation();
    std::copy(vertices_.begin(), vertices_.end(), kept_.corners);
  }
  SDL_Rect at{static_cast<int>(x0), static_cast<int>(y0), w, h};
  SDL_RenderCopy(renderer_, kept_.stretched, nullptr, &at);
  return true;
}

// Makes a separate quad of each segment and submits them together, so the whole strip is one shape
// to the batch.
void SdlRenderer::drawLine(const Camera& camera, const LineRenderer& line) {
  // The floor avoids a division by zero when the screen has no height.
  float pixelsPerUnit = 1 / std::max(camera.unitsPerPixel(), 1e-6f);
  size_t n = line.points.size();
  vertices_.clear();
  indices_.clear();
  for (size_t i = 0; i + 1 < n; ++i) {
    // Width and colour follow the point's number, not the distance: with 5 points the second
    // segment runs from 0.25 to 0.5. The loop runs only for two points or more, so `n - 1` is not
    // zero.
    float t0 = float(i) / float(n - 1), t1 = float(i + 1) / float(n - 1);
    Vec2 a = camera.worldToScreen(line.points[i].xy());
    Vec2 b = camera.worldToScreen(line.points[i + 1].xy());
    // The segment turned by a quarter: from (0, 0) to (10, 0) it gives (0, 1).
    Vec2 normal = Vec2{a.y - b.y, b.x - a.x}.normalized();
    if (normal == Vec2{}) continue;  // both ends on one pixel: nothing to draw
    auto half = [&](float t) {
      float w = line.startWidth + (line.endWidth - line.startWidth) * t;
      // Half a pixel to each side at least, so a thin line seen from afar stays visible.
      return std::max(w * pixelsPerUnit * 0.5f, 0.5f);
    };
    SDL_Color ca = toSdl(tinted(lerp(line.startColor, line.endColor, t0), line.material));
    SDL_Color cb = toSdl(tinted(lerp(line.startColor, line.endColor, t1), line.material));
    SDL_Vertex quad[4] = {vertex(a + normal * half(t0), ca), vertex(b + normal * half(t1), cb),
                          vertex(b - normal * half(t1), cb), vertex(a - normal * half(t0), ca)};
    addOnScreen(quad, width_, height_, vertices_, indices_);
  }
  if (indices_.empty()) return;
  submit(nullptr, false);
}

// A control with a negative scale has a negative extent: its corners swap, so its picture is
// drawn mirrored on that axis, over the same area.
void SdlRenderer::drawQuad(const TexturePlace* picture, const ScreenRect& r, Color color) {
  static const TexturePlace none;
  // Without a picture the coordinates come from a default place and go unused, since no texture is
  // drawn.
  const TexturePlace& p = picture ? *picture : none;
  SDL_Color c = toSdl(color);
  float x1 = r.x + r.w, y1 = r.y + r.h;
  SDL_Vertex v[4] = {vertex({r.x, r.y}, c, p.u0, p.v0), vertex({x1, r.y}, c, p.u1, p.v0),
                     vertex({x1, y1}, c, p.u1, p.v1), vertex({r.x, y1}, c, p.u0, p.v1)};
  drawOnScreen(picture, v);
}

void SdlRenderer::drawUi(World& world) {
  world.ui().forEachControl([&](Object& o, const ScreenRect& rect, float scale) {
    // Tests for zero and not for a positive size, because a negative extent is drawn mirrored.
    if (auto* img = o.get<Image>(); img && img->enabled && rect.w != 0 && rect.h != 0) {
      const TexturePlace* picture = img->sprite ? textures_.get(*img->sprite) : nullptr;
      // A control without a sprite is a plain rectangle; one whose sprite has no texture to draw
      // is skipped.
      if (picture || !img->sprite) drawQuad(picture, rect, img->color);
    }
    auto* text = o.get<Text>();
    if (!text || !text->enabled || text->text.empty()) return;
    int px = static_cast<int>(std::lround(text->fontSize * scale));
    auto label = texts_.get(text->text, px, static_cast<int>(rect.w), text->align);
    if (!label.texture) return;
    float x = rect.x;
    // With a control 200 wide and a label 80 wide, centred text starts 60 in and right-aligned
    // text 120 in.
    if (text->align == Text::centre) x += (rect.w - label.width) * 0.5f;
    if (text->align == Text::right) x += rect.w - label.width;
    float y = rect.y + (rect.h - label.height) * 0.5f;
    SDL_Color c = toSdl(text->color);
    // A texture keeps its colour and alpha modulation, so both are set before each copy.
    SDL_SetTextureColorMod(label.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(label.texture, c.a);
    // Whole pixels, so that the glyphs are copied as they are and not smeared between two.
    SDL_FRect dst{std::round(x), std::round(y), float(label.width), float(label.height)};
    beginOtherDraw();
    SDL_RenderCopyF(renderer_, label.texture, nullptr, &dst);
  });
}

// Draws at once, over everything submitted so far, with `topLeft` in screen pixels.
void SdlRenderer::drawText(const std::string& text, Vec2 topLeft, int pixelSize, Color color,
                           bool backing) {
  auto label = texts_.get(text, pixelSize, 0, Text::left);
  if (!label.texture) return;
  SDL_FRect dst{topLeft.x, topLeft.y, float(label.width), float(label.height)};
  // Flushes without `beginOtherDraw`, so this text is left out of the count of draw calls.
  flush();
  if (backing) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 160);
    // The backing reaches 4 pixels past the text at the sides and 2 above and below.
    SDL_FRect pad{dst.x - 4, dst.y - 2, dst.w + 8, dst.h + 4};
    SDL_RenderFillRectF(renderer_, &pad);
  }
  SDL_Color c = toSdl(color);
  SDL_SetTextureColorMod(label.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(label.texture, c.a);
  SDL_RenderCopyF(renderer_, label.texture, nullptr, &dst);
}

}  // namespace host
