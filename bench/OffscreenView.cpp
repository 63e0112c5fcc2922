/*
 * Draws a world into a surface in memory through SDL's software renderer. The constructor builds
 * the surface, the SDL renderer and the host renderer in that order, each on the one before, and
 * the destructor undoes them in reverse. prepare() belongs before the first measured draw().
 */
#include "bench/OffscreenView.h"

#include <SDL2/SDL.h>

#include <stdexcept>

#include "host/render/SdlRenderer.h"
#include "host/core/World.h"

namespace bench {

OffscreenView::OffscreenView(host::World& world, host::SdlRenderer::Atlases atlases)
    : world_(world) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, world.screenWidth, world.screenHeight, 32,
                                            SDL_PIXELFORMAT_RGBA32);
  sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  if (!sdl_) throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
  renderer_ = std::make_unique<host::SdlRenderer>(sdl_, atlases);
}

OffscreenView::~OffscreenView() {
  renderer_.reset();  // its textures go before the SDL renderer does
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenView::prepare() {
  renderer_->render(world_);
  SDL_RenderFlush(sdl_);
}

int OffscreenView::drawCalls() const { return renderer_->drawCalls(); }

void OffscreenView::draw() {
  renderer_->render(world_);
  // SDL batches render commands; the flush makes the rasterising happen inside the caller's
  // timing.
  SDL_RenderFlush(sdl_);
}

}  // namespace bench
