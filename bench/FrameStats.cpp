/*
 * Boils frame times down to order statistics by sorting its own copy once and reading ranks out of
 * it.
 */
#include "bench/FrameStats.h"

#include <algorithm>
#include <numeric>

namespace bench {

namespace {
double at(const std::vector<double>& sorted, double q) {
  // Nearest rank: for 200 samples a q of 0.95 gives 189.05 + 0.5, truncated to index 189.
  size_t i = static_cast<size_t>(q * (sorted.size() - 1) + 0.5);
  return sorted[std::min(i, sorted.size() - 1)];
}
}  // namespace

FrameStats FrameStats::of(std::vector<double> ms) {
  FrameStats s;
  // Leaves the figures at zero; at() needs at least one sample.
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  s.median = at(ms, 0.5);
  s.p95 = at(ms, 0.95);
  s.max = ms.back();
  s.mean = std::accumulate(ms.begin(), ms.end(), 0.0) / ms.size();
  s.over3xMedian = static_cast<int>(
      std::count_if(ms.begin(), ms.end(), [&](double v) { return v > 3 * s.median; }));
  return s;
}

}  // namespace bench
