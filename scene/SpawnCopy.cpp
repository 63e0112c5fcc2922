/*
 * Instantiates a template at a point, then activates the copy, because a template may be kept
 * inactive until used.
 */
#include "scene/SpawnCopy.h"

#include "host/core/World.h"

namespace scene {

host::Object* spawnCopy(host::World& world, host::Object* template_, host::Vec2 at, float angle) {
  if (!template_) return nullptr;
  host::Object* copy = world.instantiate(template_, host::Vec3(at, template_->position().z), angle);
  if (copy) copy->setActive(true);
  return copy;
}

}  // namespace scene
