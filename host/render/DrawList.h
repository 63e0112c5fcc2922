#pragma once
#include <cstdint>
#include <vector>

namespace host {

class World;
class SpriteRenderer;
class LineRenderer;

/// One thing to draw in the world, with its place in the back-to-front order.
struct DrawItem {
  const SpriteRenderer* sprite = nullptr;  ///< set for a sprite
  const LineRenderer* line = nullptr;      ///< set for a line
  int layer = 0;
  int order = 0;
  uint64_t creation = 0;
};

/// The enabled sprites (with a picture) and lines of active objects, sorted back to front by
/// sorting layer index, order in layer, then the object's creation.
std::vector<DrawItem> buildDrawList(World& world);

}  // namespace host
