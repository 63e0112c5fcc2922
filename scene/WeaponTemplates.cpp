#include "scene/WeaponTemplates.h"

namespace scene {

void buildWeaponTemplates(host::World&) {}

}  // namespace scene
