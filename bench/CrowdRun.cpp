#include "bench/CrowdRun.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <random>

#include "bench/BareWorld.h"
#include "bench/FrameStats.h"
#include "bench/OffscreenView.h"
#include "host/core/Settings.h"
#include "host/physics/Physics.h"
#include "host/render/Camera.h"
#include "scene/Bootstrap.h"

namespace bench {

using json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kDt = 0.02f;
constexpr int kPushEvery = 50;  // one push a second
constexpr float kPushForce = 800;
constexpr int kBlockFrames = 50;

struct Push {
  int frame;
  size_t part;
  host::Vec2 force;
};

std::vector<Push> schedule(int frames, size_t parts, uint64_t seed) {
  std::mt19937 rng(static_cast<uint32_t>(seed));
  std::uniform_real_distribution<float> side(-1, 1), lift(0.3f, 1);
  std::vector<Push> out;
  for (int f = kPushEvery; f < frames && parts > 0; f += kPushEvery)
    out.push_back({f, rng() % parts, {side(rng) * kPushForce, lift(rng) * kPushForce}});
  return out;
}

// Bodies Box2D still simulates: a sleeping body costs almost nothing.
int awakeBodies(b2World& w) {
  int n = 0;
  for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
    n += b->IsAwake() && b->GetType() != b2_staticBody;
  return n;
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

json statsJson(const FrameStats& s) {
  return {{"median", s.median},
          {"p95", s.p95},
          {"max", s.max},
          {"max_over_median", s.median > 0 ? s.max / s.median : 0}};
}

json worldCounts(b2World& w) {
  return {{"bodies", w.GetBodyCount()},
          {"awake_bodies", awakeBodies(w)},
          {"joints", w.GetJointCount()},
          {"contacts", w.GetContactCount()}};
}

struct Times {
  std::vector<double> frame, box2d, runtime, bare;
};

// The two worlds take turns in blocks of frames, so that a machine that speeds up or slows
// down during the run does so for both alike, while each still runs long enough at a time to
// have the caches to itself, as it would alone. The bare world is copied afresh from the game's
// at the start of each block, so that the two never drift apart (the game tears and removes
// stickmen a pile crushes; the copy would keep them), and runs a few frames unmeasured first
// (a copy starts with no contacts).
constexpr int kCopyWarmUp = 5;

struct Bare {
  std::unique_ptr<BareWorld> world;
  std::vector<b2Body*> parts;
};

Bare copyOf(Crowd& crowd) {
  Bare bare{std::make_unique<BareWorld>(crowd.world().physics()), {}};
  for (auto& part : crowd.parts())
    bare.parts.push_back(part ? bare.world->copyOf(part->body()) : nullptr);
  for (int f = 0; f < kCopyWarmUp; ++f) {
    bare.world->steerSprings();
    bare.world->step(kDt);
  }
  return bare;
}

Times measure(Crowd& crowd, Bare& bare, int frames, uint64_t seed) {
  host::World& world = crowd.world();
  auto pushes = schedule(frames, crowd.parts().size(), seed);
  Times t;
  size_t nextGame = 0, nextBare = 0;
  for (int start = 0; start < frames; start += kBlockFrames) {
    int end = std::min(frames, start + kBlockFrames);
    bare = copyOf(crowd);
    for (int f = start; f < end; ++f) {
      for (; nextGame < pushes.size() && pushes[nextGame].frame == f; ++nextGame)
        crowd.push(pushes[nextGame].part, pushes[nextGame].force);
      double stepBefore = world.physics().stepSeconds;
      auto t0 = Clock::now();
      gameFrame(world, kDt);
      double total = ms(Clock::now() - t0);
      double inBox2d = (world.physics().stepSeconds - stepBefore) * 1000;
      t.frame.push_back(total);
      t.box2d.push_back(inBox2d);
      t.runtime.push_back(total - inBox2d);
    }
    for (int f = start; f < end; ++f) {
      for (; nextBare < pushes.size() && pushes[nextBare].frame == f; ++nextBare)
        if (b2Body* b = bare.parts[pushes[nextBare].part])
          b->ApplyForceToCenter({pushes[nextBare].force.x, pushes[nextBare].force.y}, true);
      bare.world->steerSprings();
      auto t0 = Clock::now();
      bareStep(*bare.world, kDt);
      t.bare.push_back(ms(Clock::now() - t0));
    }
  }
  return t;
}

// Frames drawn as a player sees them: the step, then the picture.
json drawnFrames(host::World& world, int frames) {
  if (frames <= 0) return nullptr;
  OffscreenView view(world);
  view.prepare();
  std::vector<double> whole, drawing;
  for (int f = 0; f < frames; ++f) {
    auto t0 = Clock::now();
    world.step(kDt);
    auto t1 = Clock::now();
    view.draw();
    auto t2 = Clock::now();
    whole.push_back(ms(t2 - t0));
    drawing.push_back(ms(t2 - t1));
  }
  FrameStats w = FrameStats::of(whole), d = FrameStats::of(drawing);
  // The software renderer keeps a texture a picture; a GPU renderer draws from the atlases.
  OffscreenView atlases(world, host::SdlRenderer::Atlases::always);
  atlases.prepare();
  return {{"frame_ms", statsJson(w)},
          {"drawing_ms", statsJson(d)},
          {"drawing_share", w.median > 0 ? d.median / w.median : 0},
          {"draw_calls", atlases.drawCalls()},
          {"draw_calls_a_texture_each", view.drawCalls()}};
}

}  // namespace

// Out of line, so that callgrind sees them (see the header).
[[gnu::noinline]] void gameFrame(host::World& world, float dt) { world.step(dt); }
[[gnu::noinline]] void bareStep(BareWorld& bare, float dt) { bare.step(dt); }

double residentKb() {
  std::ifstream statm("/proc/self/statm");
  double size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE) / 1024.0;
}

json runCrowd(const CrowdRunOptions& o) {
  Crowd crowd(o.seed);
  double before = residentKb();
  crowd.populate(o.stickmen, o.scene, kDt);
  host::World& world = crowd.world();
  world.step(kDt);  // every copy comes to life and joins the physics world
  double perStickmanKb = (residentKb() - before) / o.stickmen;
  for (int f = 0; f < o.settleFrames; ++f) world.step(kDt);

  Bare bare;
  uint32_t sweptBefore = world.physics().sweptSteps;
  Times t = measure(crowd, bare, o.frames, o.seed);

  FrameStats game = FrameStats::of(t.frame), bareStats = FrameStats::of(t.bare);
  FrameStats runtime = FrameStats::of(t.runtime), step = FrameStats::of(t.box2d);
  json counts = worldCounts(world.physics().b2());
  counts["objects"] = world.objectCount();
  counts["stickmen_inside_walls"] = crowd.insideWalls();
  counts["swept_steps"] = world.physics().sweptSteps - sweptBefore;  // continuous collision on
  json bareCounts = worldCounts(bare.world->b2());
  bareCounts["ignored_pairs"] = bare.world->ignoredPairs();
  return {{"scene", sceneName(o.scene)},
          {"stickmen", o.stickmen},
          {"frames", t.frame.size()},
          {"frame_ms", statsJson(game)},
          {"box2d_step_ms", statsJson(step)},
          {"runtime_ms", statsJson(runtime)},
          {"bare_box2d_ms", statsJson(bareStats)},
          {"ratio_game_to_bare", bareStats.median > 0 ? game.median / bareStats.median : 0},
          {"frames_over_3x_median", game.over3xMedian},
          {"drawn", drawnFrames(world, o.drawnFrames)},
          {"spawn_frames", crowd.spawnFrames()},
          {"game", counts},
          {"bare", bareCounts},
          {"resident_kb_per_stickman", perStickmanKb}};
}

json runView(float cameraSize, bool background, int frames, uint64_t seed) {
  host::World world(seed);
  scene::startGame(world, host::Settings::load(scene::defaultSettingsPath()));
  world.step(kDt);
  if (!background)
    for (const char* name : {"bg1", "bg2", "bg3"})
      if (host::Object* bg = world.find(name)) bg->setActive(false);
  if (host::Camera* camera = world.mainCamera()) camera->orthographicSize = cameraSize;
  world.step(kDt);
  OffscreenView view(world);
  view.prepare();
  std::vector<double> drawing;
  for (int f = 0; f < frames; ++f) {
    auto t0 = Clock::now();
    view.draw();
    drawing.push_back(ms(Clock::now() - t0));
  }
  return {{"view", {{"camera_size", cameraSize}, {"background", background}}},
          {"screen", {world.screenWidth, world.screenHeight}},
          {"drawing_ms", statsJson(FrameStats::of(drawing))}};
}

json runSleepingCrowd(int stickmen, uint64_t seed) {
  constexpr int kSettle = 300, kMeasured = 200;
  Crowd crowd(seed);
  crowd.populate(stickmen, CrowdScene::line, kDt);
  host::World& world = crowd.world();
  for (int f = 0; f < kSettle; ++f) world.step(kDt);
  auto frames = [&] {
    std::vector<double> out;
    for (int f = 0; f < kMeasured; ++f) {
      auto t0 = Clock::now();
      gameFrame(world, kDt);
      out.push_back(ms(Clock::now() - t0));
    }
    return FrameStats::of(out);
  };
  b2World& b2 = world.physics().b2();
  FrameStats asleep = frames();
  int awakeAsleep = awakeBodies(b2);
  b2.SetAllowSleeping(false);  // wakes every body and keeps it awake
  for (int f = 0; f < 50; ++f) world.step(kDt);
  FrameStats awake = frames();
  return {{"scene", "sleeping line"},
          {"stickmen", stickmen},
          {"bodies", b2.GetBodyCount()},
          {"awake_bodies_when_left_alone", awakeAsleep},
          {"frame_ms_left_alone", statsJson(asleep)},
          {"frame_ms_kept_awake", statsJson(awake)},
          {"cost_left_alone_over_kept_awake", awake.median > 0 ? asleep.median / awake.median : 0}};
}

}  // namespace bench
