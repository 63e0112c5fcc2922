/*
 * Gives a repeatable stream of pseudo-random numbers from one 64-bit seed, using xoshiro128** with
 * its state filled by SplitMix64.
 */
#include "host/core/Random.h"

namespace host {

namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::reseed(uint64_t seed) {
  uint64_t x = seed;
  for (int i = 0; i < 4; i += 2) {
    uint64_t v = splitmix(x);
    s_[i] = static_cast<uint32_t>(v);
    s_[i + 1] = static_cast<uint32_t>(v >> 32);
  }
}

uint32_t Random::next() {
  uint32_t result = rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

// b is left out: range(3, 7) has span 4, so a draw of 10 gives 3 + 2 = 5. An empty range returns a
// without drawing.
int Random::range(int a, int b) {
  if (b <= a) return a;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(a + static_cast<int64_t>(next() % span));
}

// A float holds 24 bits exactly; both 0 and 1 can come out.
float Random::value() { return static_cast<float>(next() >> 8) / static_cast<float>(0xFFFFFF); }

float Random::range(float a, float b) { return a + (b - a) * value(); }

}  // namespace host
