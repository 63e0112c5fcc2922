#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace bench {

struct SnapshotRunOptions {
  std::vector<int> stickmen{100, 300};
  int tapsIn = 100;  ///< the scene the undo hitch is measured in
  int taps = 10;     ///< slot taps, each against two plain frames
  int settleFrames = 100;
  uint64_t seed = 1;
};

/// What undo snapshots cost in a settled standing crowd: taking one, bringing one back, their
/// size, thirty levels of them; the extra cost of slot taps (each one records an undo step) over
/// plain frames, against building and settling the same scene, the same taps in the same scene
/// without undo steps, and an undo of the last tap; and a scene as a link. One JSON object.
nlohmann::ordered_json runSnapshots(const SnapshotRunOptions& options);

}  // namespace bench
