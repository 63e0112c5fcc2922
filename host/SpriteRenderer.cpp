/*
 * Registers sprites for drawing and settles their size.
 */
#include "host/SpriteRenderer.h"

#include "host/Assets.h"
#include "host/World.h"

namespace host {

void SpriteRenderer::onAttached() { world().addDrawable(this); }

Vec2 SpriteRenderer::drawSize() const {
  // Both sides must be positive: (2, 0) falls back to the sprite's size.
  if (size.x > 0 && size.y > 0) return size;
  return sprite ? sprite->size : Vec2{};
}

}  // namespace host
