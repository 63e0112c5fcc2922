// The same seed and the same input give the same game, bit for bit: a hash of every transform
// after a scripted fight must come out the same twice.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "app/script/ScriptDriver.h"

namespace {
uint64_t hashTransforms(const host::World& world) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  };
  for (auto& o : world.objects()) {
    if (!o || o->isDestroyed()) continue;
    mix(o->localPosition().x);
    mix(o->localPosition().y);
    mix(o->localEuler().z);
  }
  return h;
}

uint64_t play(uint64_t seed, const char* script) {
  host::World world(seed);
  app::Options options;
  options.seed = seed;
  app::buildScriptedGame(world, options);
  std::ostringstream out, err;
  EXPECT_EQ(app::runScriptText(world, script, out, err), 0) << out.str() << err.str();
  return hashTransforms(world);
}

uint64_t playFight(uint64_t seed) {
  const char* script =
      "frames 10\n"
      "click slot:puska1\n"
      "click slot:Stick4\n"
      "frames 5\n"
      "pointer move @puska1(Clone)\n"
      "frames 1\n"
      "pointer down @puska1(Clone)\n"
      "frames 1\n"
      "pointer move 4 1\n"
      "frames 150\n"
      "pointer up 4 1\n"
      "frames 100\n";
  return play(seed, script);
}
}  // namespace

TEST(Determinism, SameSeedSameGame) {
  uint64_t first = playFight(3);
  EXPECT_EQ(first, playFight(3));
  EXPECT_NE(first, play(3, "frames 268\n")) << "the hash sees what the fight changed";
}
