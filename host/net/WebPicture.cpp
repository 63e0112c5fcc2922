#include "host/net/WebPicture.h"

#include <SDL2/SDL.h>

#include "host/core/Assets.h"
#include "host/render/SpriteRaster.h"
#include "host/net/Web.h"

namespace host {

const Sprite* pictureFromRequest(Assets& assets, const WebRequest& request, const std::string& name,
                                 std::string& error) {
  if (!request.done() || !request.error().empty()) {
    error = request.done() ? request.error() : "the picture has not arrived";
    return nullptr;
  }
  // Decoded once here so that a broken picture is refused now, not when it is first drawn.
  SDL_Surface* surface = decodePicture(request.bytes(), error);
  if (!surface) return nullptr;
  Sprite s;
  // A sprite already under that name may still be on show somewhere: never replace it.
  s.name = name;
  for (int n = 2; assets.sprite(s.name); ++n) s.name = name + "#" + std::to_string(n);
  s.encoded = request.bytes();
  s.pixelWidth = surface->w;
  s.pixelHeight = surface->h;
  s.size = {surface->w / 100.0f, surface->h / 100.0f};
  s.pivot = {0, 0};
  SDL_FreeSurface(surface);
  return assets.addSprite(std::move(s));
}

}  // namespace host
