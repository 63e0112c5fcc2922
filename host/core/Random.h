#pragma once
#include <array>
#include <cstdint>

namespace host {

/// The game's one seeded random source (xoshiro128**), identical on every platform.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);

  /// An integer from a to b - 1 (a when b <= a).
  int range(int a, int b);
  /// A float from a to b, both ends included.
  float range(float a, float b);
  /// -1 or 1 with equal chance: a random side.
  int side() { return 2 * range(0, 2) - 1; }
  /// Uniform in [0, 1].
  float value();
  uint32_t next();
  /// The whole state, to carry the sequence on elsewhere (a saved scene).
  std::array<uint32_t, 4> state() const { return {s_[0], s_[1], s_[2], s_[3]}; }
  void setState(const std::array<uint32_t, 4>& s) {
    for (int i = 0; i < 4; ++i) s_[i] = s[i];
  }

 private:
  uint32_t s_[4];
};

}  // namespace host
