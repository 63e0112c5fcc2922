// Headless benchmark of the whole game frame with a crowd of stickmen between the walls, in two
// scenes (a standing line in rows, and a pile dropped in), against bare Box2D on a copy of the
// same settled world; then the same crowd drawn offscreen, and a settled line left alone against
// the same line kept awake; a chain of barrels going off in a crowd; and undo snapshots of a
// standing crowd. Each run is a child process, so its memory figure starts from a clean heap.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BarrelChain.h"
#include "bench/CrowdRun.h"
#include "bench/PileUpRun.h"
#include "bench/SnapshotRun.h"
#include "host/core/LargePages.h"

namespace {

using json = nlohmann::ordered_json;

// Runs the work in a forked child that sends its JSON back through a pipe; if no pipe can be made,
// it runs in this process. A child that dies before writing leaves the text empty, and the caller
// gets `what` back with an error key, so the later runs still go ahead.
json runInChild(const std::function<json()>& run, const json& what) {
  int fds[2];
  if (pipe(fds) != 0) return run();
  // Text still buffered here would be copied into the child and could come out twice.
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string text = run().dump();
    ssize_t ignored = write(fds[1], text.data(), text.size());
    (void)ignored;
    // Leaves without running the exit handlers and static destructors of state copied from the
    // parent.
    _exit(0);
  }
  // read() reports the end only when no write end is open, so the parent's own must go first.
  close(fds[1]);
  std::string text;
  char buf[4096];
  // Reading to the end comes before waitpid: a child whose text overfills the pipe blocks until it
  // is read, and would never exit for a waiting parent.
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (text.empty()) {
    json error = what;
    error["error"] = "the run crashed";
    return error;
  }
  return json::parse(text);
}

double medianOf(const json& run, const char* what) {
  return run.contains(what) ? run[what]["median"].get<double>() : 0;
}

// Turns the figures into pass or fail flags. A crashed crowd run replaces the whole verdict with
// an error; the barrel chain and the sleeping crowd add a flag only when their figure is present,
// so a skipped one is simply absent.
json verdict(const std::vector<json>& runs, const json& sleeping, const std::vector<json>& views,
             const json& chain) {
  bool ratioOk = true, spikesOk = true;
  for (const json& r : runs) {
    if (r.contains("error")) return {{"error", "a run crashed"}};
    // Smaller crowds are not held to the ratio. At 100 or more, 5.4 ms against 5 ms bare is 1.08
    // and passes, 5.6 ms is 1.12 and fails.
    if (r["stickmen"].get<int>() >= 100 && r["ratio_game_to_bare"].get<double>() > 1.10)
      ratioOk = false;
    if (r["frames_over_3x_median"].get<int>() > 0) spikesOk = false;
  }
  json v = {{"game_within_1.10x_bare_from_100", ratioOk}, {"no_frame_over_3x_median", spikesOk}};
  bool viewsOk = true;
  for (const json& v : views) {
    double shown = medianOf(v["with_background"], "drawing_ms");
    double hidden = medianOf(v["without_background"], "drawing_ms");
    // With 4 ms hidden, up to 8 ms shown passes; one view over the limit fails the flag for them
    // all.
    if (!(shown <= 2 * hidden)) viewsOk = false;
  }
  if (!views.empty()) v["drawing_with_background_within_2x_without"] = viewsOk;
  if (chain.contains("frames_over_3x_median"))
    v["barrel_chain_no_frame_over_3x_median"] = chain["frames_over_3x_median"].get<int>() == 0;
  if (sleeping.contains("cost_left_alone_over_kept_awake"))
    v["sleeping_crowd_within_40_percent_of_awake"] =
        sleeping["cost_left_alone_over_kept_awake"].get<double>() <= 0.40;
  return v;
}

// Replaces the counts, defaults included, with the list's numbers. For "50,100" the first comma is
// at 2, so p moves to 3; no comma follows, the rest is read as 100 and p becomes 6, the length.
// std::stoi throws on an entry with no number at its start, and an empty list returns false.
bool parseCounts(const std::string& list, std::vector<int>& counts) {
  counts.clear();
  for (size_t p = 0; p < list.size();) {
    size_t comma = list.find(',', p);
    counts.push_back(std::stoi(list.substr(p, comma - p)));
    p = comma == std::string::npos ? list.size() : comma + 1;
  }
  return !counts.empty();
}

}  // namespace

int main(int argc, char** argv) {
  host::useLargePages(argv);
  std::vector<int> counts{50, 100, 250, 500, 1000}, viewCounts;
  std::vector<bench::CrowdScene> scenes{bench::CrowdScene::line, bench::CrowdScene::pile};
  int sleepingCrowd = 500;
  std::vector<float> viewSizes{3, 5, 10};
  bench::CrowdRunOptions base;
  bool crowds = true, chain = true, snapshots = true, pileUps = true;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bench::CrowdScene scene;
    // Options apply in order, so a later --sleeping or --views switches that part on again after
    // one of these.
    if (a == "--barrels-only" || a == "--snapshots-only" || a == "--pileups-only") {
      crowds = false;
      sleepingCrowd = 0;
      viewSizes.clear();
      chain = a == "--barrels-only";
      snapshots = a == "--snapshots-only";
      pileUps = a == "--pileups-only";
    } else if (a == "--no-barrels") {
      chain = false;
    } else if (a == "--quick") {
      base.frames = 200;
      base.settleFrames = 100;
      base.drawnFrames = 20;
    } else if (a == "--frames" && i + 1 < argc) {
      base.frames = std::stoi(argv[++i]);
    } else if (a == "--drawn" && i + 1 < argc) {
      base.drawnFrames = std::stoi(argv[++i]);
    } else if (a == "--counts" && i + 1 < argc && parseCounts(argv[i + 1], counts)) {
      ++i;
    } else if (a == "--scene" && i + 1 < argc && bench::sceneFromName(argv[i + 1], scene)) {
      scenes = {scene};
      // The value is skipped only once it has been accepted; an unknown scene name ends in the
      // usage text and exit code 2.
      ++i;
    } else if (a == "--sleeping" && i + 1 < argc) {
      sleepingCrowd = std::stoi(argv[++i]);
    } else if (a == "--views" && i + 1 < argc && parseCounts(argv[i + 1], viewCounts)) {
      // The list is read as whole numbers, so 3.5 becomes a camera size of 3.
      viewSizes.assign(viewCounts.begin(), viewCounts.end());
      ++i;
    } else {
      std::cerr << "usage: stickbox_bench [--quick] [--frames N] [--drawn N] [--counts 50,100,...]"
                   " [--scene line|pile] [--sleeping N (0: none)] [--views 3,5,10 (0: none)]"
                   " [--barrels-only | --no-barrels | --snapshots-only | --pileups-only]\n";
      return 2;
    }
  }
  std::vector<json> runs;
  for (bench::CrowdScene scene : crowds ? scenes : std::vector<bench::CrowdScene>{})
    for (int n : counts) {
      // runCrowd divides by the number of stickmen, so zero must not reach it.
      if (n <= 0) continue;
      bench::CrowdRunOptions o = base;
      o.stickmen = n;
      o.scene = scene;
      runs.push_back(runInChild([o] { return bench::runCrowd(o); },
                                {{"scene", bench::sceneName(scene)}, {"stickmen", n}}));
      std::cout << runs.back().dump() << std::endl;
    }
  json sleeping;
  if (sleepingCrowd > 0) {
    sleeping = runInChild([&] { return bench::runSleepingCrowd(sleepingCrowd, base.seed); },
                          {{"scene", "sleeping line"}, {"stickmen", sleepingCrowd}});
    std::cout << sleeping.dump() << std::endl;
  }
  std::vector<json> views;
  for (float size : viewSizes) {
    if (size <= 0) continue;
    json shown = runInChild([&] { return bench::runView(size, true, base.drawnFrames, base.seed); },
                            {{"view", size}});
    json hidden = runInChild(
        [&] { return bench::runView(size, false, base.drawnFrames, base.seed); }, {{"view", size}});
    views.push_back(
        {{"camera_size", size}, {"with_background", shown}, {"without_background", hidden}});
    std::cout << views.back().dump() << std::endl;
  }
  // A chain of explosive barrels among the crowd must not stall the game.
  json chainRun;
  if (chain) {
    bench::BarrelChainOptions o;
    o.seed = base.seed;
    chainRun = runInChild([&] { return bench::runBarrelChain(o); },
                          {{"scene", "barrel chain"}, {"stickmen", o.stickmen}});
    std::cout << chainRun.dump() << std::endl;
  }
  // Undo snapshots and links of a standing crowd, and what slot taps cost through them.
  if (snapshots) {
    bench::SnapshotRunOptions o;
    o.seed = base.seed;
    std::cout << runInChild([&] { return bench::runSnapshots(o); }, {{"case", "snapshots"}}).dump()
              << std::endl;
  }
  // The most a saved scene may ask of the physics still plays.
  json pileRun;
  if (pileUps) {
    pileRun = runInChild([&] { return bench::runPileUps(base.seed); }, {{"case", "pile-ups"}});
    std::cout << pileRun.dump() << std::endl;
  }
  json summary = {{"cores", std::thread::hardware_concurrency()},
                  {"targets", verdict(runs, sleeping, views, chainRun)}};
  // pileRun is null when the pile-ups were not run and holds an error instead of figures when they
  // crashed; both leave this target out.
  if (pileRun.contains("on_one_spot"))
    summary["targets"]["largest_pile_ups_play_30_frames_within_10_s"] =
        pileRun["on_one_spot"]["within_10_s"].get<bool>() &&
        pileRun["side_by_side"]["within_10_s"].get<bool>();
  std::cout << summary.dump() << std::endl;
  // Missed targets do not change the exit code; they show only in the summary line.
  return 0;
}
