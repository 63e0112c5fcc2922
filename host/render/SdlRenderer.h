#pragma once
#include <SDL2/SDL_render.h>

#include <string>
#include <vector>

#include "host/core/Vec.h"
#include "host/render/Renderer.h"
#include "host/render/TextCache.h"
#include "host/render/TextureCache.h"

namespace host {

class Camera;
class SpriteRenderer;
class LineRenderer;
struct ScreenRect;

/// Draws through an SDL_Renderer it does not own: a window's, or a software renderer on an
/// SDL_Surface for offscreen frames. Sprites and lines are textured or coloured quads
/// (SDL_RenderGeometry), so rotation, scale and tint cost the same as a plain copy. Pictures
/// come from a few atlas textures, and consecutive quads of one texture go to SDL together: a
/// crowd is one draw call, however large, in the order the draw list gives.
class SdlRenderer : public Renderer {
 public:
  /// Atlases are made for every renderer but SDL's software one, which draws piece by piece
  /// whatever it is handed: there every picture keeps a texture of its own (and memory goes
  /// only to what is drawn), unless `atlases` asks for them (to count draw calls offscreen).
  enum class Atlases { unlessSoftware, always };
  explicit SdlRenderer(SDL_Renderer* renderer, Atlases atlases = Atlases::unlessSoftware);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;
  void render(World& world) override;
  void present() override;

  /// A line of text at a screen point (pixels, top-left), over an optional dark backing.
  void drawText(const std::string& text, Vec2 topLeft, int pixelSize, Color color,
                bool backing = false);
  SDL_Renderer* sdl() const { return renderer_; }
  /// Draw calls of the last frame drawn (the world and the controls): runs of geometry of one
  /// texture and one blend mode, which a GPU renderer draws in one call each, and text labels.
  int drawCalls() const { return lastDrawCalls_; }
  const TextureCache& textures() const { return textures_; }
  /// Off for a picture of the world alone.
  bool drawsControls = true;

 private:
  void drawSprite(const Camera& camera, const SpriteRenderer& sprite);
  void drawLine(const Camera& camera, const LineRenderer& line);
  void drawUi(World& world);
  void drawQuad(const TexturePlace* picture, const ScreenRect& rect, Color color);
  /// Draws the part of a quad (corners in order) that lies on screen.
  void drawOnScreen(const TexturePlace* picture, const SDL_Vertex (&quad)[4]);
  /// Adds the geometry in vertices_ and indices_ to the batch of its texture. `solid`: an
  /// opaque picture without see-through tint, which the software renderer copies.
  void submit(SDL_Texture* texture, bool solid);
  /// Hands the batch gathered so far to SDL.
  void flush();
  /// Before a draw that is not geometry (a text label): the batch ends, and it is a call too.
  void beginOtherDraw();
  /// Draws a large opaque upright picture through the stretched copy of the last frame when
  /// it lies where it lay then; false when it is not one to keep.
  bool drawKeptStretch(SDL_Texture* texture);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextCache texts_;
  int width_ = 0, height_ = 0;
  std::vector<SDL_Vertex> vertices_;  // kept from draw to draw: no allocation per sprite
  std::vector<int> indices_;
  struct Batch {
    bool open = false;
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  } batch_;
  int drawCalls_ = 0, lastDrawCalls_ = 0;
  // SDL's software renderer scales a picture at some 30 instructions a pixel: a background
  // over the whole screen costs more than all else in a frame. While it stays where it was
  // (the camera still), the scaled pixels of the last frame are copied as they are.
  bool software_ = false;
  bool useAtlases_ = true;
  struct KeptStretch {
    SDL_Texture* source = nullptr;
    unsigned generation = 0;
    SDL_Vertex corners[4];
    SDL_Texture* stretched = nullptr;
    int width = 0, height = 0;
  } kept_;
};

}  // namespace host
