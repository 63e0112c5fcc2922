/*
 * Checks the synthesiser by measuring the samples it returns, then checks the game's sound bank
 * built with it. Most synthesiser tests make a plain tone, pass it through raw() so that levels
 * are not rescaled, and compare zero crossings, RMS or peak with values worked out by hand. The
 * WAV test reads the encoded bytes back field by field. The sound bank tests compare the clips
 * with a table of names and allowed lengths, and look for silent or abrupt edges.
 */
#include "host/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "scene/sounds/SoundBank.h"

namespace {

using host::ClipData;
using host::Filter;
using host::FilterKind;
using host::Layer;
using host::Recipe;
using host::Wave;

// The largest positive 16-bit sample, used as level 1.0. A sample of -32768 would measure slightly
// above 1.
constexpr float kFullScale = 32767.0f;

// The envelope has no attack, decay or release and full sustain, so the level stays constant and
// measurements show only the wave or filter. A toHz of 0 holds the starting pitch.
Layer steadyTone(Wave wave, float fromHz, float toHz = 0.0f, float duration = 1.0f) {
  Layer layer;
  layer.wave = wave;
  layer.startHz = fromHz;
  layer.endHz = toHz;
  layer.duration = duration;
  layer.envelope = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f};
  return layer;
}

// Raw levels: no normalising and no edge fade, so tests see exactly what the layers made.
Recipe raw(std::vector<Layer> layers) {
  Recipe recipe;
  recipe.layers = std::move(layers);
  recipe.peakDb.reset();
  recipe.edgeFade = 0.0f;
  return recipe;
}

// Counts sign changes between neighbours, two for each cycle of a simple wave. Zero counts as
// positive: 1, 0, -1 gives one crossing and 1, 0, 1 gives none.
int zeroCrossings(const std::vector<int16_t>& samples) {
  int crossings = 0;
  for (size_t i = 1; i < samples.size(); ++i) {
    if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
  }
  return crossings;
}

// Needs from to be below the sample count, or the mean divides by zero or by a wrapped size.
// Summing in double keeps the squares, each up to about a thousand million, precise over thousands
// of samples.
float rms(const std::vector<int16_t>& samples, size_t from) {
  double sum = 0.0;
  for (size_t i = from; i < samples.size(); ++i)
    sum += static_cast<double>(samples[i]) * samples[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size() - from)));
}

// Covers from up to but not including to, with the end cut to the clip; an empty range gives 0.
// Samples are widened to int because the magnitude of -32768 does not fit in 16 bits.
float peakBetween(const std::vector<int16_t>& samples, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = from; i < std::min(to, samples.size()); ++i) {
    peak = std::max(peak, std::abs(int{samples[i]}));
  }
  return static_cast<float>(peak) / kFullScale;
}

struct PitchCase {
  Wave wave;
  float fromHz;
  float toHz;
  int expectedCrossings;  // over one second
};

TEST(SynthTest, OscillatorsRunAtTheirPitch) {
  // An exponential sweep from 200 to 800 Hz spends longer low: 2 * 600 / ln(4) crossings, not the
  // 1000 a straight-line sweep would give.
  const PitchCase cases[] = {
      {Wave::Sine, 441, 0, 882},     {Wave::Square, 441, 0, 882}, {Wave::Saw, 441, 0, 882},
      {Wave::Triangle, 441, 0, 882}, {Wave::Sine, 200, 800, 866},
  };
  // A steady 441 Hz tone crosses zero 882 times in its one second; the sweep's formula gives
  // 865.6, rounded to 866. The tolerance of 4 allows for crossings gained or lost at the ends.
  for (const PitchCase& c : cases) {
    const ClipData clip = host::synthesize("tone", raw({steadyTone(c.wave, c.fromHz, c.toHz)}));
    EXPECT_NEAR(zeroCrossings(clip.samples), c.expectedCrossings, 4)
        << "wave " << static_cast<int>(c.wave) << " from " << c.fromHz;
  }
}

struct FilterCase {
  FilterKind kind;
  float cutoffHz;
  float toneHz;
  bool passes;
};

// Tones lie far from the cutoff, or at the centre of the band, so the verdict does not hang on the
// exact slope. For a one-pole low-pass at 500 Hz, 50 Hz keeps about 0.995 of its level and 10000
// Hz about 0.05.
TEST(SynthTest, FiltersPassAndStopTheRightBands) {
  const FilterCase cases[] = {
      {FilterKind::OnePoleLowPass, 500, 50, true},
      {FilterKind::OnePoleLowPass, 500, 10000, false},
      {FilterKind::OnePoleHighPass, 2000, 10000, true},
      {FilterKind::OnePoleHighPass, 2000, 100, false},
      {FilterKind::LowPass, 1000, 200, true},
      {FilterKind::LowPass, 1000, 6000, false},
      {FilterKind::HighPass, 1000, 6000, true},
      {FilterKind::HighPass, 1000, 150, false},
      {FilterKind::BandPass, 2000, 2000, true},
      {FilterKind::BandPass, 2000, 200, false},
      {FilterKind::BandPass, 2000, 15000, false},
  };
  // This is 0.1 s at 44100 Hz, which leaves 0.4 s of the half-second tone to measure.
  const size_t settled = 4410;  // skip the filter's start-up transient
  for (const FilterCase& c : cases) {
    Layer layer = steadyTone(Wave::Sine, c.toneHz, 0.0f, 0.5f);
    layer.filter = Filter{c.kind, c.cutoffHz, 0.0f, 2.0f};
    const ClipData clip = host::synthesize("filtered", raw({layer}));
    // A full-scale sine has an RMS of full scale divided by the square root of 2, about 23170, so
    // an untouched tone gives a gain of 1.
    const float gain = rms(clip.samples, settled) / (kFullScale / std::sqrt(2.0f));
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " tone " << c.toneHz);
    // A gain between 0.2 and 0.7 fails either way, so a filter that barely acts cannot count as
    // passing or stopping.
    if (c.passes) {
      EXPECT_GT(gain, 0.7f);
    } else {
      EXPECT_LT(gain, 0.2f);
    }
  }
}

// The level climbs to 1 at 0.1 s, falls to 0.5 by 0.2 s, holds until 0.9 s and reaches 0 at 1 s.
// The samples are taken halfway along each slope and in the hold: 0.15 s lies midway between 1 and
// 0.5, hence 0.75.
TEST(SynthTest, EnvelopeFollowsAttackDecaySustainRelease) {
  Layer layer = steadyTone(Wave::Sine, 1000);
  layer.envelope = {0.1f, 0.1f, 0.5f, 0.1f, 1.0f};
  const ClipData clip = host::synthesize("adsr", raw({layer}));
  const std::map<float, float> levelAt = {
      {0.05f, 0.5f}, {0.15f, 0.75f}, {0.5f, 0.5f}, {0.95f, 0.25f}};
  for (const auto& [seconds, level] : levelAt) {
    const auto centre = static_cast<size_t>(seconds * 44100);
    // The 88-sample window spans about two cycles of the 1000 Hz tone, so it holds a crest
    // whatever the phase. On the steepest slope the level moves only 0.01 in the millisecond on
    // either side, within the tolerance.
    EXPECT_NEAR(peakBetween(clip.samples, centre - 44, centre + 44), level, 0.03f) << seconds;
  }
}

TEST(SynthTest, MixIsNormalisedFadedAndSized) {
  Recipe recipe = raw({steadyTone(Wave::Square, 300, 0, 0.5f)});
  recipe.layers.push_back(steadyTone(Wave::Saw, 200, 0, 0.25f));
  // The second layer starts as the first ends, so the clip lasts 0.5 + 0.25 = 0.75 s, or 18000
  // samples at 24000 Hz.
  recipe.layers.back().start = 0.5f;
  recipe.peakDb = -6.0f;
  recipe.edgeFade = 0.01f;
  recipe.sampleRate = 24000;
  const ClipData clip = host::synthesize("mix", recipe);

  EXPECT_EQ(clip.name, "mix");
  EXPECT_EQ(clip.sampleRate, 24000);
  EXPECT_EQ(clip.samples.size(), 18000u);
  EXPECT_FLOAT_EQ(clip.length(), 0.75f);
  // -6 dB is a level of about 0.501, measured over the whole mix and not per layer.
  EXPECT_NEAR(peakBetween(clip.samples, 0, clip.samples.size()), std::pow(10.0f, -6.0f / 20), 1e-3);
  // The fade starts at exactly zero, while the last sample need only be under 1% of full scale,
  // about 327.
  EXPECT_EQ(clip.samples.front(), 0);
  EXPECT_LT(std::abs(clip.samples.back()), 0.01f * kFullScale);
}

TEST(SynthTest, OverdrivenMixSaturatesInsteadOfWrapping) {
  Recipe recipe = raw({steadyTone(Wave::Sine, 100, 0, 0.1f)});
  recipe.gain = 8.0f;
  // A gain of 8 takes the sine far past the 16-bit range, so limiting is needed both without drive
  // and with it. Ten cycles in 0.1 s should still give 20 crossings.
  for (float drive : {0.0f, 3.0f}) {
    recipe.drive = drive;
    const ClipData clip = host::synthesize("loud", recipe);
    // A wrapped sample would flip sign mid-cycle and add many extra crossings.
    EXPECT_NEAR(zeroCrossings(clip.samples), 20, 2) << drive;
    EXPECT_GT(peakBetween(clip.samples, 0, clip.samples.size()), 0.99f) << drive;
  }
}

TEST(SynthTest, NoiseIsDeterministicPerSeed) {
  Layer hiss = steadyTone(Wave::WhiteNoise, 0, 0, 0.2f);
  Layer rumble = hiss;
  rumble.wave = Wave::BrownNoise;
  Recipe recipe = raw({hiss, rumble});
  const ClipData first = host::synthesize("noise", recipe);
  EXPECT_EQ(first.samples, host::synthesize("noise", recipe).samples);
  // Only the seed changes, so a difference must come from it. The check needs the recipe's initial
  // seed to be something other than 2.
  recipe.seed = 2;
  EXPECT_NE(first.samples, host::synthesize("noise", recipe).samples);
}

// Puts the lowest byte first: 22050 is 0x5622, stored as 22 56 and read as 0x22 | 0x56 << 8. The
// width may be at most 4, and the caller keeps the range inside the buffer.
uint32_t readLe(const std::vector<uint8_t>& bytes, size_t at, int width) {
  uint32_t value = 0;
  for (int i = 0; i < width; ++i) value |= uint32_t{bytes[at + i]} << (8 * i);
  return value;
}

std::string readTag(const std::vector<uint8_t>& bytes, size_t at) {
  return std::string(bytes.begin() + at, bytes.begin() + at + 4);
}

TEST(SynthTest, WavHeaderDescribesMono16BitPcm) {
  // The samples include -1 and both extremes, so a mistake in sign or byte order shows up.
  const ClipData clip{"tiny", 22050, {0, 1, -1, 32767, -32768}};
  const std::vector<uint8_t> wav = host::toWav(clip);
  // Five samples of two bytes follow a 44-byte header. This is an ASSERT because the reads below
  // do not check bounds.
  ASSERT_EQ(wav.size(), 44u + 10u);
  EXPECT_EQ(readTag(wav, 0), "RIFF");
  // The RIFF size leaves out its own tag and size field: 54 - 8 = 46.
  EXPECT_EQ(readLe(wav, 4, 4), wav.size() - 8);
  EXPECT_EQ(readTag(wav, 8), "WAVE");
  EXPECT_EQ(readTag(wav, 12), "fmt ");
  EXPECT_EQ(readLe(wav, 16, 4), 16u);
  EXPECT_EQ(readLe(wav, 20, 2), 1u);  // PCM
  EXPECT_EQ(readLe(wav, 22, 2), 1u);  // channels
  EXPECT_EQ(readLe(wav, 24, 4), 22050u);
  // 22050 samples a second times 2 bytes and one channel; the match with a common sample rate is
  // chance.
  EXPECT_EQ(readLe(wav, 28, 4), 44100u);  // byte rate
  EXPECT_EQ(readLe(wav, 32, 2), 2u);      // block align
  EXPECT_EQ(readLe(wav, 34, 2), 16u);
  EXPECT_EQ(readTag(wav, 36), "data");
  EXPECT_EQ(readLe(wav, 40, 4), 10u);
  // The same samples as unsigned two's complement, since readLe does not extend the sign: -1
  // becomes 0xffff.
  const uint32_t expected[] = {0x0000, 0x0001, 0xffff, 0x7fff, 0x8000};
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(readLe(wav, 44 + 2 * i, 2), expected[i]) << i;
  }
}

struct ClipLength {
  float minSeconds;
  float maxSeconds;
};

// Lists every clip the bank must build with its shortest and longest length in seconds. Adding,
// renaming or removing a clip means changing this table too, or the tests below fail.
const std::map<std::string, ClipLength>& expectedGameClips() {
  static const std::map<std::string, ClipLength> clips = {
      {"cry1", {0.4f, 0.6f}},     {"cry2", {0.4f, 0.6f}},   {"spawn", {0.05f, 0.3f}},
      {"shot1", {0.15f, 0.5f}},   {"shot2", {0.15f, 0.5f}}, {"shot3", {0.15f, 0.5f}},
      {"shot4", {0.15f, 0.5f}},   {"shot5", {0.15f, 0.5f}}, {"strike", {0.1f, 0.4f}},
      {"slash", {0.15f, 0.5f}},   {"swish", {0.2f, 0.6f}},  {"zap", {0.3f, 0.5f}},
      {"drill", {0.5f, 0.7f}},    {"blast", {1.3f, 1.7f}},  {"bigBlast", {1.5f, 3.0f}},
      {"motor", {0.9f, 1.1f}},    {"saw", {0.9f, 1.1f}},    {"click", {0.01f, 0.1f}},
      {"bin", {0.2f, 0.6f}},      {"splat", {0.15f, 0.5f}}, {"cannon", {0.8f, 2.0f}},
      {"sizzle", {0.4f, 1.2f}},   {"alien", {0.4f, 1.2f}},  {"saucer", {0.6f, 1.5f}},
      {"boing", {0.3f, 0.8f}},    {"inject", {0.2f, 0.6f}}, {"lava", {0.6f, 1.2f}},
      {"sun", {0.5f, 1.0f}},      {"roller", {0.6f, 1.1f}}, {"fuse", {0.4f, 0.7f}},
      {"tankShot", {0.8f, 2.0f}}, {"mortar", {0.4f, 0.7f}}, {"mortarBlast", {0.9f, 1.4f}},
      {"engine", {0.9f, 1.1f}},   {"hum", {0.9f, 1.1f}},    {"lampClick", {0.03f, 0.1f}},
      {"choke1", {0.3f, 0.6f}},   {"choke2", {0.3f, 0.6f}}, {"cut", {0.5f, 0.9f}},
      {"mower", {0.9f, 1.1f}},    {"wash", {1.5f, 2.0f}},   {"carousel", {0.4f, 0.7f}},
  };
  return clips;
}

// The insert catches a name built twice, which a set would otherwise hide; comparing the sets
// catches missing and extra names.
TEST(SoundBankTest, BuildsEveryGameClipOnce) {
  std::set<std::string> names;
  for (const ClipData& clip : scene::buildGameClips()) {
    EXPECT_TRUE(names.insert(clip.name).second) << "duplicate " << clip.name;
  }
  std::set<std::string> expected;
  for (const auto& [name, length] : expectedGameClips()) expected.insert(name);
  EXPECT_EQ(names, expected);
}

TEST(SoundBankTest, ClipsAreWellFormedAndClickFree) {
  constexpr size_t kEdge = 8;
  for (const ClipData& clip : scene::buildGameClips()) {
    SCOPED_TRACE(clip.name);
    const auto expected = expectedGameClips().find(clip.name);
    // find() and end() come from separate calls, which can be compared because both return the
    // same static map. The ASSERT guards the reads through the iterator that follow.
    ASSERT_NE(expected, expectedGameClips().end());
    // Keeps front() and back() valid and n - kEdge from wrapping, and keeps the two edge windows
    // apart.
    ASSERT_GT(clip.samples.size(), 2 * kEdge);
    EXPECT_GE(clip.length(), expected->second.minSeconds);
    EXPECT_LE(clip.length(), expected->second.maxSeconds);
    const float peak = peakBetween(clip.samples, 0, clip.samples.size());
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 1.0f);
    const size_t n = clip.samples.size();
    EXPECT_LT(std::abs(clip.samples.front()), 0.01f * kFullScale);
    EXPECT_LT(std::abs(clip.samples.back()), 0.01f * kFullScale);
    // The end samples alone could be near zero beside a sudden jump, so the first and last eight
    // must stay under a tenth of full scale as well.
    EXPECT_LT(peakBetween(clip.samples, 0, kEdge), 0.1f);
    EXPECT_LT(peakBetween(clip.samples, n - kEdge, n), 0.1f);
  }
}

TEST(SoundBankTest, TheTwoCriesDiffer) {
  std::map<std::string, ClipData> byName;
  // The name is read as the key before the assignment moves the clip's contents out.
  for (ClipData& clip : scene::buildGameClips()) byName[clip.name] = std::move(clip);
  // Indexing would create an empty clip for an absent name; BuildsEveryGameClipOnce is the test
  // that checks both are present.
  EXPECT_NE(byName["cry1"].samples, byName["cry2"].samples);
}

}  // namespace
