#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

namespace bench {

struct BarrelChainOptions {
  int stickmen = 100;
  int barrels = 20;
  int quietFrames = 200;   ///< frames of 0.02 s before the first barrel is set off
  int settleFrames = 100;  ///< left out of the figures: the dropped stickmen land
  uint64_t seed = 1;
};

/// A row of explosive barrels among the crowd, each in reach of the next only, set off from
/// one end: every blast kills, bleeds and throws the stickmen round it and slows time. Reports
/// the frame times of the whole run and how the slowest compares with the median.
nlohmann::ordered_json runBarrelChain(const BarrelChainOptions& options);

}  // namespace bench
