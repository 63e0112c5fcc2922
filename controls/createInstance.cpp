/*
 * Turns an inventory slot's template into a live copy; OnClickCreate only works out the position
 * and leaves the rest to spawnAt.
 */
#include "controls/createInstance.h"

#include "director/display.h"
#include "host/audio/AudioSource.h"
#include "host/core/World.h"
#include "host/render/Camera.h"

namespace {
// A tap on a slot puts the copy at the camera's x, always at this height.
constexpr float kSpawnHeight = 1.5f;
}  // namespace

void createInstance::OnClickCreate() {
  host::Camera* cam = world().mainCamera();
  if (!cam) return;
  // With limits of -20 and 20, a camera at 24 drops the copy at 20.
  float x = host::clampf(cam->object().position().x, spawnMinX, spawnMaxX);
  spawnAt({x, kSpawnHeight, kSpawnDepth});
}

host::Object* createInstance::spawnAt(host::Vec3 at) {
  display* d = display::find(world());
  if (!d || !realItem) return nullptr;
  // Reached only with a display and a template, so a slot lacking either records no undo step.
  world().recordForUndo(itemName.empty() ? "a new item" : "a new " + itemName);
  host::Object* copy = world().instantiate(realItem.get(), at, 0);
  if (!copy) return nullptr;
  // Being listed here is what lets onDeleteAllClick find the copy.
  d->globalList.emplace_back(copy);
  if (host::AudioSource* source = d->audioSource.get()) {
    source->clip = swish;
    source->play();
  }
  copy->setActive(true);
  return copy;
}

createInstance* createInstance::slotFor(host::World& world, const host::Object* item) {
  if (!item) return nullptr;
  // Scans the world's objects and compares templates by identity, so passing a spawned copy does
  // not find its slot.
  for (const auto& o : world.objects())
    if (o && !o->isDestroyed())
      if (auto* slot = o->get<createInstance>(); slot && slot->realItem.get() == item) return slot;
  return nullptr;
}

STICKBOX_BEHAVIOUR(createInstance);
STICKBOX_HANDLER(createInstance, OnClickCreate);
