// Headless benchmark of the whole game frame with a crowd of stickmen, against bare Box2D on a
// copy of the same world. Each crowd size runs in a child process so that its memory figure
// starts from a clean heap.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BarrelChain.h"
#include "bench/CrowdRun.h"
#include "host/LargePages.h"

namespace {

using json = nlohmann::ordered_json;

template <class Run>
json runInChild(int stickmen, Run run) {
  int fds[2];
  if (pipe(fds) != 0) return run();
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string text = run().dump();
    ssize_t ignored = write(fds[1], text.data(), text.size());
    (void)ignored;
    _exit(0);
  }
  close(fds[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (text.empty()) return {{"stickmen", stickmen}, {"error", "the run crashed"}};
  return json::parse(text);
}

json verdict(const std::vector<json>& runs, const json& chain) {
  bool ratioOk = true, spikesOk = true;
  double over100 = 0, over1000 = 0;
  for (const json& r : runs) {
    if (r.contains("error")) return {{"error", "a run crashed"}};
    int n = r["stickmen"];
    if (n >= 100 && r["ratio_game_to_bare"].get<double>() > 1.25) ratioOk = false;
    if (r["frames_over_3x_median"].get<int>() > 0) spikesOk = false;
    if (n == 100) over100 = r["runtime_ms"]["median"];
    if (n == 1000) over1000 = r["runtime_ms"]["median"];
  }
  json v = {{"game_within_1.25x_bare_from_100", ratioOk}, {"no_frame_over_3x_median", spikesOk}};
  if (chain.contains("frames_over_3x_median"))
    v["barrel_chain_no_frame_over_3x_median"] = chain["frames_over_3x_median"].get<int>() == 0;
  if (over100 > 0 && over1000 > 0) {
    v["runtime_growth_1000_over_100"] = over1000 / over100;
    v["runtime_growth_at_most_12"] = over1000 / over100 <= 12;
  }
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  host::useLargePages(argv);
  std::vector<int> counts{50, 100, 250, 500, 1000};
  bench::CrowdRunOptions base;
  bool crowds = true, chain = true;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--barrels-only") {
      crowds = false;
    } else if (a == "--no-barrels") {
      chain = false;
    } else if (a == "--quick") {
      base.frames = 250;
      base.settleFrames = 50;
    } else if (a == "--frames" && i + 1 < argc) {
      base.frames = std::stoi(argv[++i]);
    } else if (a == "--counts" && i + 1 < argc) {
      counts.clear();
      std::string list = argv[++i];
      for (size_t p = 0; p < list.size();) {
        size_t comma = list.find(',', p);
        counts.push_back(std::stoi(list.substr(p, comma - p)));
        p = comma == std::string::npos ? list.size() : comma + 1;
      }
    } else {
      std::cerr << "usage: stickbox_bench [--quick] [--frames N] [--counts 50,100,...] "
                   "[--barrels-only | --no-barrels]\n";
      return 2;
    }
  }
  std::vector<json> runs;
  for (int n : crowds ? counts : std::vector<int>{}) {
    bench::CrowdRunOptions o = base;
    o.stickmen = n;
    runs.push_back(runInChild(n, [&] { return bench::runCrowd(o); }));
    std::cout << runs.back().dump() << std::endl;
  }
  // A chain of explosive barrels among the crowd must not stall the game.
  json chainRun;
  if (chain) {
    bench::BarrelChainOptions o;
    o.seed = base.seed;
    chainRun = runInChild(o.stickmen, [&] { return bench::runBarrelChain(o); });
    std::cout << chainRun.dump() << std::endl;
  }
  json summary = {{"cores", std::thread::hardware_concurrency()},
                  {"targets", verdict(runs, chainRun)}};
  std::cout << summary.dump() << std::endl;
  return 0;
}
