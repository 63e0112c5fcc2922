/*
 * Gathers what a frame shows: it walks the world's drawables, drops the destroyed, inactive,
 * disabled and empty ones, and sorts the rest. Items hold bare pointers to components, so the list
 * is good only while those components live.
 */
#include "host/render/DrawList.h"

#include <algorithm>
#include <tuple>

#include "host/render/LineRenderer.h"
#include "host/render/SpriteRenderer.h"
#include "host/core/World.h"

namespace host {

std::vector<DrawItem> buildDrawList(World& world) {
  std::vector<DrawItem> items;
  for (const Ref<Component>& ref : world.drawables()) {
    const Component* c = ref.get();
    const Object& o = c->object();
    if (o.isDestroyed() || !o.activeInHierarchy()) continue;
    if (auto* sr = componentAs<SpriteRenderer>(c)) {
      if (sr->enabled && sr->sprite)
        items.push_back({sr, nullptr, world.sortingLayerIndex(sr->sortingLayer), sr->sortingOrder,
                         o.creationIndex()});
    } else if (auto* lr = componentAs<LineRenderer>(c)) {
      if (lr->enabled && lr->points.size() >= 2)
        items.push_back({nullptr, lr, world.sortingLayerIndex(lr->sortingLayer), lr->sortingOrder,
                         o.creationIndex()});
    }
  }
  // Tuples compare field by field: layer 0 with order 9 comes before layer 1 with order 0.
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    return std::tie(a.layer, a.order, a.creation) < std::tie(b.layer, b.order, b.creation);
  });
  return items;
}

}  // namespace host
