// libFuzzer target: random scripts against the whole game, run headless. Every input must end
// in exit 0, 1 or 2: a crash, an abort, a sanitizer report or a hang is a finding. Each run
// builds a fresh world, so a finding replays from its input alone.
//
//   tools/fuzz.sh SECONDS   (builds it with the `fuzz` preset and runs it on
//   fuzz/corpus/script_driver)

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/script/ScriptDriver.h"
#include "fuzz/FuzzGame.h"
#include "host/core/Bindings.h"
#include "host/core/Settings.h"
#include "scene/Bootstrap.h"
#include "scene/DefaultScene.h"

namespace {

// Enough frames for anything a few lines can set going; beyond it the run is refused, not hung.
constexpr long long kFrameBudget = 600;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_game::headless();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  host::World world(1);
  world.screenWidth = 640;  // a small screen keeps each drawing quick; zooms still make any size
  world.screenHeight = 360;
  world.setAssets(&fuzz_game::assets());
  scene::buildDefaultScene(world, fuzz_game::settings());
  host::checkBindings(world);
  app::ScriptRunner::Config config;
  config.frameBudget = kFrameBudget;
  config.writeShots = false;  // frames are drawn, but nothing is written where a name points
  std::ostringstream out, err;
  int status = app::runScriptText(world, text, out, err, config);
  if (status < 0 || status > 2) std::abort();
  return 0;
}
