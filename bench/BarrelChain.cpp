#include "bench/BarrelChain.h"

#include <time.h>

#include <chrono>

#include "bench/Crowd.h"
#include "bench/FrameStats.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"
#include "scene/SpawnCopy.h"
#include "weapons/bureExplode.h"

namespace bench {

using json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kDt = 0.02f;
constexpr float kSpacing = 1.2f;        // the crowd's, so that barrels stand between stickmen
constexpr int kStickmenApart = 4;       // barrels 4.8 apart: each reaches only the next (7)
constexpr float kBarrelY = -4 + 0.47f;  // resting on the bench floor
constexpr int kAfterFrames = 50;        // frames after the last blast still in the figures
constexpr int kMostFrames = 4000;

// Processor time of this thread: on a shared machine the wall clock also counts the time other
// processes held the core, which says nothing about the game.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

std::vector<host::Ref<host::Object>> placeBarrels(host::World& world, const BarrelChainOptions& o) {
  std::vector<host::Ref<host::Object>> row;
  host::Object* original = world.find(bureExplode::kTemplate);
  float left = -(o.stickmen - 1) * kSpacing * 0.5f;
  for (int k = 0; k < o.barrels && original; ++k) {
    float x = left + (kStickmenApart * k + 2) * kSpacing + kSpacing / 2;
    host::Object* barrel = scene::spawnCopy(world, original, {x, kBarrelY});
    row.emplace_back(barrel);
  }
  return row;
}

}  // namespace

json runBarrelChain(const BarrelChainOptions& o) {
  Crowd crowd(o.seed);
  crowd.populate(o.stickmen);
  host::World& world = crowd.world();
  // The row is longer than the play area: its walls would stand among the barrels.
  if (host::Object* walls = world.find("Zid")) walls->setActive(false);
  std::vector<host::Ref<host::Object>> row = placeBarrels(world, o);
  world.step(kDt);

  // The chain's own frames, from the first blast to just after the last, against each other;
  // the crowd's quiet frames before it are reported apart.
  std::vector<double> frames, quiet, wall;
  double slowestChainMs = 0;
  int exploded = 0, afterLast = -1;
  size_t mostBodies = 0, mostContacts = 0;
  const int firstBlast = o.settleFrames + o.quietFrames;
  for (int f = 0; f < kMostFrames; ++f) {
    if (f == firstBlast && !row.empty()) row.front()->get<bureExplode>()->prime();
    auto t0 = Clock::now();
    double c0 = cpuMs();
    world.step(kDt);
    double took = cpuMs() - c0;
    double tookWall = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (f < o.settleFrames) continue;
    if (f < firstBlast) {
      quiet.push_back(took);
      continue;
    }
    frames.push_back(took);
    wall.push_back(tookWall);
    mostBodies = std::max(mostBodies, world.physics().bodyCount());
    mostContacts = std::max(mostContacts, world.physics().contactCount());
    int gone = 0;
    for (auto& b : row) gone += !b || !b->get<host::Collider>()->enabled();
    if (gone > exploded) slowestChainMs = std::max(slowestChainMs, took);
    exploded = gone;
    if (exploded == static_cast<int>(row.size()) && afterLast < 0) afterLast = 0;
    if (afterLast >= 0 && ++afterLast > kAfterFrames) break;
  }
  FrameStats s = FrameStats::of(frames), before = FrameStats::of(quiet);
  FrameStats w = FrameStats::of(wall);
  return {
      {"case", "barrel_chain"},
      {"stickmen", o.stickmen},
      {"barrels", row.size()},
      {"exploded", exploded},
      {"frames", frames.size()},
      {"quiet_frame_ms_median", before.median},
      {"frame_cpu_ms", {{"median", s.median}, {"p95", s.p95}, {"max", s.max}, {"mean", s.mean}}},
      {"frame_wall_ms", {{"median", w.median}, {"p95", w.p95}, {"max", w.max}}},
      {"wall_frames_over_3x_median", w.over3xMedian},
      {"slowest_blast_frame_cpu_ms", slowestChainMs},
      {"max_over_median", s.median > 0 ? s.max / s.median : 0},
      {"frames_over_3x_median", s.over3xMedian},
      {"most_bodies", mostBodies},
      {"most_contacts", mostContacts},
      {"bodies_after", world.physics().bodyCount()}};
}

}  // namespace bench
