/*
 * Sets up a world in dependent steps: art is loaded before it is sorted into atlases, assets come
 * before the scene built from them, and bindings are checked once the controls exist.
 */
#include "scene/Bootstrap.h"

#include "host/core/Bindings.h"
#include "scene/Atlases.h"
#include "scene/DefaultScene.h"
#include "scene/sounds/RegisterClips.h"

namespace scene {

std::string defaultSettingsPath() { return std::string(dataFolder()) + "/settings.json"; }

void loadGameAssets(host::Assets& assets) {
  assets.loadSvgFolder(std::string(dataFolder()) + "/art");
  sortPicturesIntoAtlases(assets);
  registerGameClips(assets);
}

void startGame(host::World& world, const host::Settings& settings) {
  loadGameAssets(world.assets());
  buildDefaultScene(world, settings);
  host::checkBindings(world);
}

}  // namespace scene
