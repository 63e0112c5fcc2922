#pragma once
#include <vector>

namespace bench {

/// Order statistics of per-frame times in milliseconds.
struct FrameStats {
  double median = 0, p95 = 0, max = 0, mean = 0;
  int over3xMedian = 0;  ///< frames slower than three times the median

  static FrameStats of(std::vector<double> ms);
};

}  // namespace bench
