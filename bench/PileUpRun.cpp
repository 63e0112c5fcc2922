/*
 * Finds by bisection how many copies of one stickman a saved scene may hold before loading refuses
 * it, and times loading and playing that largest scene. Each attempt writes a save to a temporary
 * file, loads it into a fresh game and steps it, so attempts have nothing in common but the seed
 * and the spacing.
 */
#include "bench/PileUpRun.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/Options.h"
#include "app/save/SavedScenes.h"
#include "app/save/Snapshot.h"
#include "app/script/ScriptDriver.h"
#include "host/core/World.h"

namespace bench {

namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

struct Game {
  explicit Game(uint64_t seed) : world(seed) {
    app::Options options;
    app::buildScriptedGame(world, options);
    world.step(0);
  }
  host::World world;
};

// Handles of a copy into copy 0 go to copy `k` instead.
void pointAt(json& v, int k) {
  // An object with both keys counts as a handle; the walk then goes on into its children, so
  // nested handles are renumbered too.
  if (v.is_object() && v.contains("play") && v.contains("at")) v["play"] = k;
  if (v.is_structured())
    for (json& inner : v) pointAt(inner, k);
}

// A save of `n` copies of the first stickman of the default scene, `apart` units apart.
fs::path pileFile(uint64_t seed, int n, float apart) {
  Game g(seed);
  json save = app::captureScene(g.world);
  json one = save["objects"][0];
  save["objects"] = json::array();
  for (int i = 0; i < n; ++i) {
    json copy = one;
    // At 3 units apart copy 10 lands at -900 + 30 = -870; at 0 every copy stays at -900.
    copy["parts"][0]["position"][0] = -900 + i * apart;
    pointAt(copy, i);
    save["objects"].push_back(std::move(copy));
  }
  fs::path file = fs::temp_directory_path() / ("stickbox_pile_" + std::to_string(::getpid()) + "_" +
                                               std::to_string(n) + ".json");
  std::ofstream(file, std::ios::binary) << save.dump();
  return file;
}

struct Outcome {
  bool loaded = false;
  double seconds = 0;
  std::string error;
};

Outcome loadAndPlay(uint64_t seed, int n, float apart) {
  fs::path file = pileFile(seed, n, apart);
  Game g(seed);
  Outcome out;
  // The clock starts after the file and the game are made; a refused load is timed without any
  // frames.
  auto start = std::chrono::steady_clock::now();
  out.loaded = app::loadScene(g.world, file, out.error);
  if (out.loaded)
    for (int i = 0; i < 30; ++i) g.world.step(1.0f / 60);
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  fs::remove(file);
  return out;
}

// The largest number of copies a file may hold, `apart` units apart, and its run.
json largestLetIn(uint64_t seed, float apart, int refused) {
  int letIn = 1;
  // Keeps letIn below refused and halves the gap between them; the starting ends are not tried
  // first. From 1 and 300 it tries 150, then 225 if that loads or 75 if not.
  while (refused - letIn > 1) {
    int mid = (letIn + refused) / 2;
    (loadAndPlay(seed, mid, apart).loaded ? letIn : refused) = mid;
  }
  Outcome in = loadAndPlay(seed, letIn, apart);
  Outcome out = loadAndPlay(seed, letIn + 1, apart);
  return {{"copies", letIn},
          {"apart", apart},
          {"load_and_30_frames_s", in.seconds},
          {"within_10_s", in.loaded && in.seconds < 10},
          {"one_more_refused", !out.loaded},
          {"refusal", out.error.substr(out.error.find(": ") + 2)}};
}

}  // namespace

json runPileUps(uint64_t seed) {
  return {{"case", "pile-ups"},
          {"on_one_spot", largestLetIn(seed, 0, 300)},
          {"side_by_side", largestLetIn(seed, 3, 600)}};
}

}  // namespace bench
