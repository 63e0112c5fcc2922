/*
 * Finds the collider the pointer rests on and tells the behaviours on its object when that
 * changes. Each update turns the mouse position into a world point, asks hitAt for an exact or
 * nearby collider, and compares it with the one remembered in current_. Exit goes out before
 * enter, and over follows every frame while a collider is held.
 */
#include "host/ui/PointerOver.h"

#include <tuple>

#include "host/core/Behaviour.h"
#include "host/render/Camera.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"
#include "host/render/SpriteRenderer.h"
#include "host/core/World.h"
#include "host/ui/Input.h"

namespace host {

namespace {
// Draw order key of a collider's picture: larger is drawn later, so nearer the viewer.
std::tuple<int, int, uint64_t> drawKey(World& world, Collider* c) {
  // Tuples compare left to right, so layer 1 with order 0 beats layer 0 with order 9; creation
  // order only settles ties.
  Object& o = c->object();
  if (auto* sr = o.get<SpriteRenderer>())
    return {world.sortingLayerIndex(sr->sortingLayer), sr->sortingOrder, o.creationIndex()};
  return {world.sortingLayerIndex("Default"), 0, o.creationIndex()};
}
}  // namespace

Collider* PointerOver::topmostAt(Vec2 p) {
  Collider* best = nullptr;
  std::tuple<int, int, uint64_t> bestKey;
  for (Collider* c : world_.physics().overlapPointAll(p)) {
    // Trigger areas are regions, not things: the finger's own checker always sits under the
    // pointer and must not hide what the player points at.
    if (c->isTrigger) continue;
    auto key = drawKey(world_, c);
    // The strict comparison keeps the first collider found when two on the same object have equal
    // keys.
    if (!best || key > bestKey) {
      best = c;
      bestKey = key;
    }
  }
  return best;
}

float PointerOver::reachInWorld() const {
  Camera* cam = world_.mainCamera();
  // With touchReach 0.1 and an orthographicSize of 5 the reach is 0.5 world units; without a
  // camera it is 0, leaving exact hits only.
  return cam ? touchReach * cam->orthographicSize : 0;
}

PointerOver::Hit PointerOver::hitAt(Vec2 p) {
  if (Collider* exact = topmostAt(p)) return {exact, p};
  float reach = reachInWorld();
  if (reach <= 0) return {};
  // Colliders without a rigidbody are skipped, so fixed scenery is only taken by an exact hit.
  auto near = world_.physics().nearestCollider(
      p, reach, [](const Collider& c) { return !c.isTrigger && c.attachedRigidbody(); });
  return {near.collider, near.point};
}

void PointerOver::update(bool pointerOverUi) {
  Camera* cam = world_.mainCamera();
  Collider* hit = nullptr;
  if (cam && !pointerOverUi)
    hit = hitAt(cam->screenToWorld(world_.input().mousePosition())).collider;
  Collider* old = current_.get();
  if (old != hit) {
    if (old)
      world_.forEachBehaviour(&old->object(), [](Behaviour& b) {
        if (b.isActiveAndEnabled()) b.onPointerExit();
      });
    // Set between the two rounds of callbacks: during exit current() still gives the old collider,
    // during enter the new one.
    current_ = Ref<Collider>(hit);
    if (hit)
      world_.forEachBehaviour(&hit->object(), [](Behaviour& b) {
        if (b.isActiveAndEnabled()) b.onPointerEnter();
      });
  }
  if (Collider* c = current_.get())
    world_.forEachBehaviour(&c->object(), [](Behaviour& b) {
      if (b.isActiveAndEnabled()) b.onPointerOver();
    });
}

}  // namespace host

namespace host {
Collider* PointerOver::current() const { return current_.get(); }
}  // namespace host
