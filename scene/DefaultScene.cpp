#include "scene/DefaultScene.h"

#include "host/Camera.h"
#include "scene/WeaponTemplates.h"

namespace scene {

const char* dataFolder() { return STICKBOX_SOURCE_DIR "/scene"; }

void buildDefaultScene(host::World& world, const host::Settings&) {
  world.sceneName = "SampleScene";
  host::Object* cam = world.create("Main Camera");
  cam->setTag("MainCamera");
  cam->localPosition = {0, 0, -10};
  cam->add<host::Camera>();
  buildWeaponTemplates(world);
}

}  // namespace scene
