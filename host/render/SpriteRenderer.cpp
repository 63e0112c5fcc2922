/*
 * Registers the component with its world for drawing and settles the world size it is drawn at.
 */
#include "host/render/SpriteRenderer.h"

#include "host/core/Assets.h"
#include "host/core/World.h"

namespace host {

void SpriteRenderer::onAttached() { world().addDrawable(this); }

Vec2 SpriteRenderer::drawSize() const {
  if (size.x > 0 && size.y > 0) return size;
  return sprite ? sprite->size : Vec2{};
}

}  // namespace host
