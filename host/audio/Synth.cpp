/*
 * Renders a recipe offline into 16-bit samples and wraps clips as WAV bytes. synthesize() sizes
 * one float buffer to the end of the last layer, and each layer adds its oscillator or noise,
 * filtered and shaped by envelope and tremolo, into it. The whole mix then passes through gain,
 * soft clip, normalising and edge fades before conversion to integers. Noise is seeded per layer
 * from the recipe, so the same recipe draws the same noise.
 */
#include "host/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace host {

float ClipData::length() const {
  return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0;
}

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// xorshift32: tiny, and unlike std distributions it gives the same stream on every platform.
class Random {
 public:
  // Xorshift never leaves state 0, so a zero seed is swapped for a fixed non-zero one.
  explicit Random(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}

  float bipolar() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Dividing by 2^31 maps the 32-bit state to 0..2, and the subtraction centres it on -1..1.
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

class Noise {
 public:
  Noise(Wave colour, uint32_t seed) : colour_(colour), random_(seed) {}

  float next() {
    const float white = random_.bipolar();
    if (colour_ == Wave::BrownNoise) {
      // A leaky running sum: dividing by 1.02 pulls it back, so it stays within -1..1 before the
      // boost below.
      brown_ = (brown_ + 0.02f * white) / 1.02f;
      return brown_ * 3.5f;
    }
    if (colour_ == Wave::PinkNoise) {
      // Paul Kellet's economy pink filter.
      pink_[0] = 0.99765f * pink_[0] + white * 0.0990460f;
      pink_[1] = 0.96300f * pink_[1] + white * 0.2965164f;
      pink_[2] = 0.57000f * pink_[2] + white * 1.0526913f;
      return (pink_[0] + pink_[1] + pink_[2] + white * 0.1848f) * 0.25f;
    }
    return white;
  }

 private:
  Wave colour_;
  Random random_;
  float brown_ = 0.0f;
  float pink_[3] = {0.0f, 0.0f, 0.0f};
};

// Smooths the step of a saw or square edge to keep the upper harmonics from aliasing.
float polyBlep(float phase, float step) {
  // Just after the edge the correction runs from -1 at phase 0 to 0 one step later; the branch
  // below mirrors it just before the wrap.
  if (phase < step) {
    const float t = phase / step;
    return t + t - t * t - 1.0f;
  }
  if (phase > 1.0f - step) {
    const float t = (phase - 1.0f) / step;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

float oscillator(Wave wave, float phase, float step) {
  switch (wave) {
    case Wave::Square: {
      // The square also falls at phase 0.5, so the phase is shifted half a cycle to put that edge
      // at 0 for polyBlep().
      const float half = std::fmod(phase + 0.5f, 1.0f);
      return (phase < 0.5f ? 1.0f : -1.0f) + polyBlep(phase, step) - polyBlep(half, step);
    }
    case Wave::Saw:
      return 2.0f * phase - 1.0f - polyBlep(phase, step);
    case Wave::Triangle:
      return 4.0f * std::abs(phase - 0.5f) - 1.0f;
    default:
      return std::sin(kTwoPi * phase);
  }
}

bool isNoise(Wave wave) {
  return wave == Wave::WhiteNoise || wave == Wave::BrownNoise || wave == Wave::PinkNoise;
}

float sweep(float from, float to, float progress) {
  if (to <= 0.0f || to == from) return from;
  // Equal progress gives equal ratios: 440 to 880 Hz passes about 622 Hz at the halfway point.
  return from * std::pow(to / from, progress);
}

// Attack and decay set the level, and release then multiplies it, so a layer too short to finish
// its attack or decay still fades out. With a release of 0.2 s and curve 1, the level is halved
// 0.1 s before the end.
float envelopeLevel(const Envelope& env, float t, float duration) {
  float level = env.attack > 0.0f ? std::min(1.0f, t / env.attack) : 1.0f;
  const float sinceAttack = t - env.attack;
  if (sinceAttack >= 0.0f) {
    const float decayLeft =
        env.decay > 0.0f ? std::max(0.0f, 1.0f - sinceAttack / env.decay) : 0.0f;
    level = env.sustain + (1.0f - env.sustain) * std::pow(decayLeft, env.curve);
  }
  const float untilEnd = duration - t;
  if (env.release > 0.0f && untilEnd < env.release) {
    level *= std::pow(std::max(0.0f, untilEnd / env.release), env.curve);
  }
  return level;
}

// RBJ cookbook biquads, plus one-pole low and high passes.
class LayerFilter {
 public:
  LayerFilter(const Filter& filter, int sampleRate) : filter_(filter), sampleRate_(sampleRate) {}

  float process(float x, float progress) {
    if (filter_.kind == FilterKind::None) return x;
    // The counter starts at 0, so the first sample computes the coefficients before they are used;
    // they then hold for the next 16 samples.
    if (samplesUntilUpdate_-- <= 0) {
      updateCoefficients(sweep(filter_.cutoffHz, filter_.endCutoffHz, progress));
      samplesUntilUpdate_ = kUpdateInterval;
    }
    if (filter_.kind == FilterKind::OnePoleLowPass) return low_ += alpha_ * (x - low_);
    if (filter_.kind == FilterKind::OnePoleHighPass) return x - (low_ += alpha_ * (x - low_));
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  static constexpr int kUpdateInterval = 16;  // a sweeping cutoff need not be exact per sample

  void updateCoefficients(float cutoffHz) {
    // Keeps the cutoff below half the sample rate: at 44100 Hz the cap is 19845 Hz.
    const float nyquistSafe = 0.45f * static_cast<float>(sampleRate_);
    const float w = kTwoPi * std::clamp(cutoffHz, 10.0f, nyquistSafe) / sampleRate_;
    alpha_ = 1.0f - std::exp(-w);
    const float cosW = std::cos(w);
    // The floor on q keeps this division finite when q is 0.
    const float a = std::sin(w) / (2.0f * std::max(filter_.q, 0.05f));
    const float a0 = 1.0f + a;
    a1_ = -2.0f * cosW / a0;
    a2_ = (1.0f - a) / a0;
    if (filter_.kind == FilterKind::BandPass) {
      b0_ = a / a0;
      b1_ = 0.0f;
      b2_ = -a / a0;
    } else {
      const bool lowPass = filter_.kind == FilterKind::LowPass;
      b1_ = (lowPass ? 1.0f - cosW : -(1.0f + cosW)) / a0;
      // Both kinds have outer taps of half the middle one's size; the high pass flips their sign.
      b0_ = b2_ = (lowPass ? b1_ : -b1_) / 2.0f;
    }
  }

  Filter filter_;
  int sampleRate_;
  int samplesUntilUpdate_ = 0;
  float alpha_ = 0.0f, low_ = 0.0f;
  float b0_ = 0.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
  float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

size_t toSamples(float seconds, int sampleRate) {
  return static_cast<size_t>(std::max(0.0, std::round(double{seconds} * sampleRate)));
}

float lfo(const Lfo& lfo, float t) { return std::sin(kTwoPi * lfo.rateHz * t); }

void renderLayer(const Layer& layer, uint32_t seed, int sampleRate, std::vector<float>& mix) {
  const size_t first = toSamples(layer.start, sampleRate);
  // clipSamples() rounds start and duration the same way, so first never exceeds the mix size and
  // the subtraction cannot wrap.
  const size_t count = std::min(toSamples(layer.duration, sampleRate), mix.size() - first);
  const float rate = static_cast<float>(sampleRate);
  Noise noise(layer.wave, seed);
  LayerFilter filter(layer.filter, sampleRate);
  float phase = 0.0f;
  float held = noise.next();
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / rate;
    const float progress = static_cast<float>(i) / static_cast<float>(count);
    // Depth is in semitones, twelve to an octave: a depth of 12 doubles the frequency at the top
    // of the swing.
    const float vibrato = std::exp2(layer.vibrato.depth * lfo(layer.vibrato, t) / 12.0f);
    // At most half a cycle per sample, so the single subtraction below is enough to bring phase
    // back under 1.
    const float step = std::min(sweep(layer.startHz, layer.endHz, progress) * vibrato / rate, 0.5f);
    float x;
    if (isNoise(layer.wave)) {
      x = layer.heldNoise ? held : noise.next();
    } else {
      x = oscillator(layer.wave, phase, step);
    }
    // Phase advances for noise too, as the clock for held noise: 441 Hz at 44100 samples a second
    // draws a new value about every 100 samples.
    phase += step;
    if (phase >= 1.0f) {
      phase -= 1.0f;
      if (layer.heldNoise) held = noise.next();
    }
    // Swings between 1 and 1 - depth, so tremolo only lowers the level for depths of 0 to 1.
    const float tremolo = 1.0f - layer.tremolo.depth * (0.5f - 0.5f * lfo(layer.tremolo, t));
    const float level = envelopeLevel(layer.envelope, t, layer.duration) * tremolo;
    mix[first + i] += filter.process(x, progress) * level * layer.amplitude;
  }
}

void softClip(std::vector<float>& mix, float drive) {
  if (drive <= 0.0f) return;
  // Scales the curve so that an input of 1 still comes out as 1.
  const float makeUp = 1.0f / std::tanh(drive);
  for (float& x : mix) x = std::tanh(x * drive) * makeUp;
}

void normalise(std::vector<float>& mix, float peakDb) {
  float peak = 0.0f;
  for (float x : mix) peak = std::max(peak, std::abs(x));
  // A silent or empty mix has no peak to divide by.
  if (peak <= 0.0f) return;
  // Decibels to amplitude: -1 dB gives a peak of about 0.891.
  const float scale = std::pow(10.0f, peakDb / 20.0f) / peak;
  for (float& x : mix) x *= scale;
}

void fadeEdges(std::vector<float>& mix, size_t fadeSamples) {
  // Capped at half the clip so the two ramps never overlap; the outermost samples become exactly
  // 0.
  const size_t n = std::min(fadeSamples, mix.size() / 2);
  for (size_t i = 0; i < n; ++i) {
    const float gain = static_cast<float>(i) / static_cast<float>(n);
    mix[i] *= gain;
    mix[mix.size() - 1 - i] *= gain;
  }
}

size_t clipSamples(const Recipe& recipe) {
  size_t total = 0;
  for (const Layer& layer : recipe.layers) {
    const size_t end =
        toSamples(layer.start, recipe.sampleRate) + toSamples(layer.duration, recipe.sampleRate);
    total = std::max(total, end);
  }
  return total;
}

int16_t toPcm(float x) {
  // Full scale is 32767 both ways, so -1 becomes -32767.
  return static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
}

void putLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  // Lowest byte first: 44100 is 0xAC44, so it is written as 44 AC and then zeros.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The array type admits only four-character literals, and their terminating zero is not written.
void putTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

size_t clipFrames(const Recipe& recipe) { return clipSamples(recipe); }

ClipData synthesize(const std::string& name, const Recipe& recipe) {
  std::vector<float> mix(clipSamples(recipe), 0.0f);
  for (size_t i = 0; i < recipe.layers.size(); ++i) {
    // Mixing in the index gives layers of one recipe different noise; the unsigned arithmetic
    // wraps by design of the type.
    const uint32_t layerSeed = recipe.seed * 2654435761u + static_cast<uint32_t>(i) * 40503u;
    renderLayer(recipe.layers[i], layerSeed, recipe.sampleRate, mix);
  }
  // Gain comes before the soft clip, so it also changes how hard the clip saturates. Fades come
  // last so that no later step lifts the edges.
  for (float& x : mix) x *= recipe.gain;
  softClip(mix, recipe.drive);
  if (recipe.peakDb) normalise(mix, *recipe.peakDb);
  fadeEdges(mix, toSamples(recipe.edgeFade, recipe.sampleRate));

  ClipData clip{name, recipe.sampleRate, {}};
  clip.samples.reserve(mix.size());
  for (float x : mix) clip.samples.push_back(toPcm(x));
  return clip;
}

std::vector<uint8_t> toWav(const ClipData& clip) {
  constexpr uint32_t kHeaderBytes = 44;
  constexpr uint16_t kBytesPerSample = 2;
  const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * kBytesPerSample);
  const auto rate = static_cast<uint32_t>(clip.sampleRate);
  std::vector<uint8_t> out;
  out.reserve(kHeaderBytes + dataBytes);
  putTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field. Three samples make 6 data bytes, a size
  // of 42 and 50 bytes in all.
  putLe(out, kHeaderBytes - 8 + dataBytes, 4);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  putLe(out, 16, 4);  // fmt chunk size for plain PCM
  putLe(out, 1, 2);   // PCM
  putLe(out, 1, 2);   // mono
  putLe(out, rate, 4);
  putLe(out, rate * kBytesPerSample, 4);  // byte rate
  putLe(out, kBytesPerSample, 2);         // block align
  putLe(out, 16, 2);                      // bits per sample
  putTag(out, "data");
  putLe(out, dataBytes, 4);
  for (int16_t s : clip.samples) putLe(out, static_cast<uint16_t>(s), 2);
  return out;
}

}  // namespace host
