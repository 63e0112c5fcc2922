// libFuzzer target: random scene files, undo snapshots and scene links against the loader of
// the whole game. Each input is read as what it looks like (a compact snapshot by its magic, a
// link by its key, else the text of a scene file), brought back into a fresh default scene and
// played for a few frames: a crash, an abort, a sanitizer report or a hang is a finding; a
// refusal with a message is not.
//
//   tools/fuzz.sh SECONDS   (builds it with the `fuzz` preset, seeds it with saves it makes)
//   STICKBOX_WRITE_SEEDS=DIR scene_loader_fuzz   writes those seeds: real saves, snapshots and
//                                                links of a few scenes, then exits

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/save/CompactSnapshot.h"
#include "app/save/SavedScenes.h"
#include "app/save/SceneLink.h"
#include "app/save/Snapshot.h"
#include "app/script/ScriptDriver.h"
#include "fuzz/FuzzGame.h"
#include "host/core/Settings.h"
#include "host/core/World.h"
#include "scene/Bootstrap.h"
#include "scene/DefaultScene.h"

namespace {

struct Game {
  Game() {
    world.setAssets(&fuzz_game::assets());
    scene::buildDefaultScene(world, fuzz_game::settings());
    world.step(0);
  }
  host::World world{1};
};

// Scenes a player makes, as the game saves them.
const char* const kSeedScripts[] = {
    "frames 5",
    "click slot:Stick\nframes 20\nclick slot:puska1\nframes 10\nclick slot:bure2\nframes 30",
    ("set Stick(Clone)/head.name \"noggin\"\nclick slot:Stick2\nframes 60\nclick slot:puska2\n"
     "frames 20\nkey ctrl+z\nframes 2"),
};

void writeSeeds(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  int n = 0;
  for (const char* script : kSeedScripts) {
    Game g;
    std::ostringstream out, err;
    app::runScriptText(g.world, script, out, err);
    std::string name = "seed" + std::to_string(n++);
    std::ofstream(dir / (name + ".json")) << app::captureScene(g.world).dump(1);
    app::SnapshotBytes bytes = app::takeSnapshot(g.world);
    std::ofstream(dir / (name + ".snapshot"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    std::string error, link = app::makeSceneLink(g.world, error);
    if (!link.empty()) std::ofstream(dir / (name + ".link")) << link;
  }
}

void load(host::World& world, const std::string& text) {
  std::string error;
  auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (app::looksLikeSnapshot(bytes, text.size())) {
    app::restoreSnapshot(world, app::SnapshotBytes(bytes, bytes + text.size()), error);
  } else if (text.find(app::kSceneLinkKey) != std::string::npos) {
    app::openSceneLink(world, text, error);
  } else if (std::optional<nlohmann::ordered_json> doc =
                 app::parseSceneText(text, "the input", error)) {
    app::restoreScene(world, *doc, error);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_game::headless();
  if (const char* dir = std::getenv("STICKBOX_WRITE_SEEDS")) {
    writeSeeds(dir);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Game g;
  load(g.world, std::string(reinterpret_cast<const char*>(data), size));
  for (int i = 0; i < 3; ++i) g.world.step(1.0f / 60);
  return 0;
}
