#pragma once
#include <SDL2/SDL_render.h>

#include <string>
#include <vector>

#include "host/render/Renderer.h"
#include "host/render/TextCache.h"
#include "host/render/TextureCache.h"
#include "host/core/Vec.h"

namespace host {

class Camera;
class SpriteRenderer;
class LineRenderer;
struct ScreenRect;

/// Draws through an SDL_Renderer it does not own: a window's, or a software renderer on an
/// SDL_Surface for offscreen frames. Sprites and lines are textured or coloured quads
/// (SDL_RenderGeometry), so rotation, scale and tint cost the same as a plain copy.
class SdlRenderer : public Renderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;
  void render(World& world) override;
  void present() override;

  /// A line of text at a screen point (pixels, top-left), over an optional dark backing.
  void drawText(const std::string& text, Vec2 topLeft, int pixelSize, Color color,
                bool backing = false);
  SDL_Renderer* sdl() const { return renderer_; }

 private:
  void drawSprite(const Camera& camera, const SpriteRenderer& sprite);
  void drawLine(const Camera& camera, const LineRenderer& line);
  void drawUi(World& world);
  void drawQuad(SDL_Texture* texture, const ScreenRect& rect, Color color);
  /// Draws the part of a quad (corners in order) that lies on screen.
  void drawOnScreen(SDL_Texture* texture, const SDL_Vertex (&quad)[4]);
  /// Draws a large opaque upright picture through the stretched copy of the last frame when
  /// it lies where it lay then; false when it is not one to keep.
  bool drawKeptStretch(SDL_Texture* texture);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextCache texts_;
  int width_ = 0, height_ = 0;
  std::vector<SDL_Vertex> vertices_;  // kept from draw to draw: no allocation per sprite
  std::vector<int> indices_;
  // SDL's software renderer scales a picture at some 30 instructions a pixel: a background
  // over the whole screen costs more than all else in a frame. While it stays where it was
  // (the camera still), the scaled pixels of the last frame are copied as they are.
  bool software_ = false;
  struct KeptStretch {
    SDL_Texture* source = nullptr;
    unsigned generation = 0;
    SDL_Vertex corners[4];
    SDL_Texture* stretched = nullptr;
    int width = 0, height = 0;
  } kept_;
};

}  // namespace host
