#pragma once
#include <memory>

#include "host/render/SdlRenderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace host {
class World;
}  // namespace host

namespace bench {

/// What a player's screen would show of the world, drawn each frame by SDL's software renderer
/// into a picture of the world's screen size, as a screenshot or the software fallback does.
class OffscreenView {
 public:
  explicit OffscreenView(host::World& world, host::SdlRenderer::Atlases atlases =
                                                 host::SdlRenderer::Atlases::unlessSoftware);
  ~OffscreenView();
  OffscreenView(const OffscreenView&) = delete;
  /// Draws the world's current state.
  void draw();
  /// The same, the first time: pictures are rasterised and uploaded at their first use, which
  /// a frame afterwards does not pay (kept apart so that instruction counts of draw() leave it
  /// out).
  void prepare();
  /// Draw calls of the last frame, as a GPU renderer makes them from the same textures.
  int drawCalls() const;

 private:
  host::World& world_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<host::SdlRenderer> renderer_;
};

}  // namespace bench
