#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

namespace bench {

struct CrowdRunOptions {
  int stickmen = 100;
  int frames = 600;        ///< frames of 0.02 s, the game's physics rate
  int settleFrames = 100;  ///< left out of the figures: the dropped stickmen land
  uint64_t seed = 1;
};

/// Runs the game loop on a crowd, then bare Box2D on a copy of the same world, with the same
/// pushes, and reports the figures of both as JSON.
nlohmann::ordered_json runCrowd(const CrowdRunOptions& options);

/// Resident memory of this process in kilobytes.
double residentKb();

}  // namespace bench
