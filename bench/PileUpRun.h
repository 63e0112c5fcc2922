#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

namespace bench {

/// Saved scenes that ask the most of the physics and are still let in: copies of one stickman
/// on one spot (the largest pile under the overlap limit, found by halving) and copies side by
/// side up to the body limit. For each, the seconds to load the file and play 30 frames of 1/60
/// s (a file under the limits must do it within 10 s), and whether one copy more is refused.
nlohmann::ordered_json runPileUps(uint64_t seed);

}  // namespace bench
