#include "controls/createInstance.h"

#include "host/audio/AudioSource.h"
#include "host/render/Camera.h"
#include "host/core/World.h"
#include "director/display.h"

namespace {
// Copies appear at the camera's x, always at this height and depth.
constexpr float kSpawnHeight = 1.5f;
constexpr float kSpawnDepth = 100;
}  // namespace

void createInstance::OnClickCreate() {
  host::Camera* cam = world().mainCamera();
  display* d = display::find(world());
  if (!cam || !d || !realItem) return;
  host::Vec3 at{cam->object().position().x, kSpawnHeight, kSpawnDepth};
  world().recordForUndo();
  host::Object* copy = world().instantiate(realItem.get(), at, 0);
  if (!copy) return;
  d->globalList.emplace_back(copy);
  if (host::AudioSource* source = d->audioSource.get()) {
    source->clip = swish;
    source->play();
  }
  copy->setActive(true);
}

STICKBOX_BEHAVIOUR(createInstance);
STICKBOX_HANDLER(createInstance, OnClickCreate);
