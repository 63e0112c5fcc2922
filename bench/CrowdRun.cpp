#include "bench/CrowdRun.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>

#include "bench/BareWorld.h"
#include "bench/Crowd.h"
#include "bench/FrameStats.h"
#include "host/Physics.h"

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
  return {{"median", s.median}, {"p95", s.p95}, {"max", s.max}, {"mean", s.mean}};
}

}  // namespace

double residentKb() {
  std::ifstream statm("/proc/self/statm");
  double size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE) / 1024.0;
}

json runCrowd(const CrowdRunOptions& o) {
  Crowd crowd(o.seed);
  double before = residentKb();
  crowd.populate(o.stickmen);
  host::World& world = crowd.world();
  world.step(kDt);  // every copy comes to life and joins the physics world
  double perStickmanKb = (residentKb() - before) / o.stickmen;

  BareWorld bare(world.physics());
  std::vector<b2Body*> bareParts;
  for (auto& part : crowd.parts()) bareParts.push_back(part ? bare.copyOf(part->body()) : nullptr);
  auto pushes = schedule(o.frames, crowd.parts().size(), o.seed);

  // The two worlds take turns in blocks of frames, so that a machine that speeds up or slows
  // down during the run does so for both alike, while each still runs long enough at a time to
  // have the caches to itself, as it would alone.
  std::vector<double> frame, box2d, overhead, bareStep;
  size_t nextGame = 0, nextBare = 0;
  for (int start = 0; start < o.frames; start += kBlockFrames) {
    int end = std::min(o.frames, start + kBlockFrames);
    for (int f = start; f < end; ++f) {
      for (; nextGame < pushes.size() && pushes[nextGame].frame == f; ++nextGame)
        crowd.push(pushes[nextGame].part, pushes[nextGame].force);
      double stepBefore = world.physics().stepSeconds;
      auto t0 = Clock::now();
      world.step(kDt);
      double total = ms(Clock::now() - t0);
      double inBox2d = (world.physics().stepSeconds - stepBefore) * 1000;
      if (f < o.settleFrames) continue;
      frame.push_back(total);
      box2d.push_back(inBox2d);
      overhead.push_back(total - inBox2d);
    }
    for (int f = start; f < end; ++f) {
      for (; nextBare < pushes.size() && pushes[nextBare].frame == f; ++nextBare)
        if (b2Body* b = bareParts[pushes[nextBare].part])
          b->ApplyForceToCenter({pushes[nextBare].force.x, pushes[nextBare].force.y}, true);
      bare.steerSprings();
      auto t0 = Clock::now();
      bare.step(kDt);
      if (f >= o.settleFrames) bareStep.push_back(ms(Clock::now() - t0));
    }
  }
  json counts = {{"bodies", world.physics().bodyCount()},
                 {"joints", world.physics().jointCount()},
                 {"contacts", world.physics().contactCount()},
                 {"awake_bodies", awakeBodies(world.physics().b2())},
                 {"objects", world.objectCount()}};

  FrameStats game = FrameStats::of(frame), bareStats = FrameStats::of(bareStep);
  FrameStats over = FrameStats::of(overhead), step = FrameStats::of(box2d);
  return {{"stickmen", o.stickmen},
          {"frames", frame.size()},
          {"frame_ms", statsJson(game)},
          {"box2d_step_ms", statsJson(step)},
          {"runtime_ms", statsJson(over)},
          {"bare_box2d_ms", statsJson(bareStats)},
          {"ratio_game_to_bare", bareStats.median > 0 ? game.median / bareStats.median : 0},
          {"frames_over_3x_median", game.over3xMedian},
          {"game", counts},
          {"bare",
           {{"bodies", bare.b2().GetBodyCount()},
            {"joints", bare.b2().GetJointCount()},
            {"contacts", bare.b2().GetContactCount()},
            {"awake_bodies", awakeBodies(bare.b2())},
            {"ignored_pairs", bare.ignoredPairs()}}},
          {"resident_kb_per_stickman", perStickmanKb}};
}

}  // namespace bench
