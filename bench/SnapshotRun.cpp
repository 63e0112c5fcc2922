/*
 * Measures undo snapshots in processor time on crowds that have been built and settled first. For
 * each size it takes and restores a snapshot, undoes and redoes, fills the history and makes a
 * link. A second experiment taps a slot in two scenes built from the same seed, one with a history
 * and one without. The figures are then held against fixed targets and returned as one JSON
 * object.
 */
#include "bench/SnapshotRun.h"

#include <time.h>

#include <algorithm>
#include <string>

#include "app/save/CompactSnapshot.h"
#include "app/save/SceneLink.h"
#include "app/save/UndoHistory.h"
#include "bench/Crowd.h"
#include "host/ui/Input.h"
#include "host/ui/UiLayer.h"

namespace bench {

using json = nlohmann::ordered_json;

namespace {

constexpr float kDt = 0.02f;
constexpr int kRepeats = 7;
constexpr int kUndoLevels = 30;

// Processor time of this thread, as the barrel chain measures it.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

template <class Work>
double timed(Work&& work) {
  double t0 = cpuMs();
  work();
  return cpuMs() - t0;
}

// Each repeat starts from the state the last one left, so the work must be repeatable. With 7 runs
// the result is sorted entry 3, so one slow run does not decide it.
template <class Work>
double medianMs(Work&& work) {
  std::vector<double> ms;
  for (int i = 0; i < kRepeats; ++i) ms.push_back(timed(work));
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

struct Scene {
  Crowd crowd;
  double buildMs = 0;
  explicit Scene(uint64_t seed) : crowd(seed) {}
};

std::unique_ptr<Scene> settledCrowd(int stickmen, const SnapshotRunOptions& o) {
  double t0 = cpuMs();
  auto scene = std::make_unique<Scene>(o.seed);
  scene->crowd.populate(stickmen, CrowdScene::line, kDt);
  for (int f = 0; f < o.settleFrames; ++f) scene->crowd.world().step(kDt);
  // The build time covers creating, filling and settling the world, and stops before the history
  // is installed.
  scene->buildMs = cpuMs() - t0;
  app::installHistory(scene->crowd.world());
  return scene;
}

app::UndoHistory& historyOf(host::World& world) {
  // Needs the history that settledCrowd installed; it must not be called once tapSlot has set it
  // to null, as the pointer is dereferenced.
  return static_cast<app::UndoHistory&>(*world.history());
}

json snapshotFigures(int stickmen, const SnapshotRunOptions& o) {
  auto scene = settledCrowd(stickmen, o);
  host::World& world = scene->crowd.world();
  app::SnapshotBytes snap;
  double take = medianMs([&] { snap = app::takeSnapshot(world); });
  std::string error;
  double restore = medianMs([&] {
    app::restoreSnapshot(world, snap, error);
    world.step(0);  // the swap happens at the end of the frame
  });
  app::UndoHistory& h = historyOf(world);
  // Records a step for the undo below to take back; the redo then brings it forward again for the
  // next repeat, and the halved time is the mean of the two directions.
  h.record();
  double undo = medianMs([&] {
                  h.undo();
                  world.step(0);
                  h.redo();
                  world.step(0);
                }) /
                2;
  for (int i = 0; i < kUndoLevels; ++i) h.record();
  std::string linkError;
  // An empty link counts as not fitting, whatever the limit.
  size_t linkBytes = app::makeSceneLink(world, linkError).size();
  json out{{"stickmen", stickmen},
           {"take_ms", take},
           {"restore_ms", restore},
           {"undo_ms", undo},
           {"bytes", snap.size()},
           {"bytes_per_stickman", snap.size() / static_cast<double>(stickmen)},
           {"undo_levels", h.undoLevels()},
           {"undo_history_mb", h.bytes() / double(1 << 20)},
           {"link_bytes", linkBytes},
           {"link_fits", linkBytes > 0 && linkBytes <= app::kMostLinkBytes}};
  if (!error.empty()) out["error"] = error;
  return out;
}

// A tap is a press and a lift a frame apart, on the slot's control; the plain wait is the same
// two frames without it.
struct Taps {
  double plain = 0, taps = 0, buildMs = 0, undoMs = 0;
  size_t recorded = 0;
  std::string error;
};

Taps tapSlot(const SnapshotRunOptions& o, bool withUndo) {
  Taps out;
  auto scene = settledCrowd(o.tapsIn, o);
  host::World& world = scene->crowd.world();
  // settledCrowd has installed a history; dropping it here gives the run that records nothing.
  if (!withUndo) world.setHistory(nullptr);
  out.buildMs = scene->buildMs;
  host::Object* slot = world.find("slot:Stick2");
  auto at = slot ? world.ui().controlCenter(slot) : std::nullopt;
  if (!at) {
    out.error = "no slot:Stick2 on the screen";
    return out;
  }
  // Two frames a tap, as below: 10 taps are set against 20 plain frames. These run first, so the
  // taps start from a world that many frames older.
  out.plain = timed([&] {
    for (int i = 0; i < 2 * o.taps; ++i) world.step(kDt);
  });
  size_t levels = withUndo ? historyOf(world).undoLevels() : 0;
  out.taps = timed([&] {
    for (int i = 0; i < o.taps; ++i) {
      world.input().pointerEvent(host::Input::PointerAction::down, *at);
      world.step(kDt);
      world.input().pointerEvent(host::Input::PointerAction::up, *at);
      world.step(kDt);
    }
  });
  if (!withUndo) return out;
  out.recorded = historyOf(world).undoLevels() - levels;
  // Taking back the last tap, its stickman still falling and the crowd it woke still moving.
  out.undoMs = timed([&] {
    historyOf(world).undo();
    world.step(0);
  });
  return out;
}

// The same taps in the same scene with and without undo steps: the difference is what
// recording them costs.
json undoHitch(const SnapshotRunOptions& o) {
  Taps with = tapSlot(o, true), without = tapSlot(o, false);
  if (!with.error.empty()) return {{"error", with.error}};
  // extra is what the taps add over plain frames; recording compares two runs of the same taps,
  // which leaves the history's share. If taps take 90 ms, plain frames 50 and taps without history
  // 80, extra is 40 and recording 10.
  double extra = with.taps - with.plain;
  double recording = with.taps - without.taps;
  return {{"stickmen", o.tapsIn},
          {"taps", o.taps},
          {"undo_steps_recorded", with.recorded},
          {"taps_ms", with.taps},
          {"plain_frames_ms", with.plain},
          {"extra_ms", extra},
          {"extra_ms_per_tap", extra / o.taps},
          {"build_and_settle_ms", with.buildMs},
          {"extra_over_build", with.buildMs > 0 ? extra / with.buildMs : 0},
          {"taps_without_undo_ms", without.taps},
          {"recording_ms", recording},
          {"recording_ms_per_tap", recording / o.taps},
          {"recording_over_build", with.buildMs > 0 ? recording / with.buildMs : 0},
          {"undo_after_taps_ms", with.undoMs}};
}

}  // namespace

json runSnapshots(const SnapshotRunOptions& o) {
  json sizes = json::array();
  bool fast = true, small = true, linkFits = true;
  for (int n : o.stickmen) {
    sizes.push_back(snapshotFigures(n, o));
    const json& s = sizes.back();
    // Only 100 and 300 are judged; a list without them leaves these flags at their starting true.
    if (n == 100) {
      fast = s["take_ms"].get<double>() <= 2 && s["undo_ms"].get<double>() <= 5 &&
             s["bytes_per_stickman"].get<double>() <= 1024;
      linkFits = s["link_fits"].get<bool>();
    }
    if (n == 300) small = s["undo_history_mb"].get<double>() <= 16;
  }
  json hitch = undoHitch(o);
  json targets{{"take_le_2ms_undo_le_5ms_le_1kb_per_stickman_at_100", fast},
               {"thirty_levels_of_300_within_16mb", small},
               {"link_of_100_within_32kb", linkFits}};
  // A failed tap run returns only an error, and then no hitch target is reported.
  if (hitch.contains("extra_over_build"))
    targets["hitch_le_quarter_of_build"] = hitch["extra_over_build"].get<double>() <= 0.25;
  return {{"case", "snapshots"}, {"sizes", sizes}, {"undo_hitch", hitch}, {"targets", targets}};
}

}  // namespace bench
