#pragma once

// A small offline synthesiser: turns a recipe of layered oscillators and noise into a mono
// 16-bit clip, and packs clips as WAV files in memory.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct ClipData {
  std::string name;
  int sampleRate = 44100;
  std::vector<int16_t> samples;  // mono

  float length() const;  // seconds
};

enum class Wave { Sine, Square, Saw, Triangle, WhiteNoise, BrownNoise, PinkNoise };

// Times are in seconds. The level rises over `attack`, falls over `decay` to `sustain`, holds,
// and fades to zero over the last `release` seconds of the layer. A `curve` above 1 makes decay
// and release drop fast at first, which sounds more natural than a straight line.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.02f;
  float curve = 1.0f;
};

// Vibrato depth is in semitones, tremolo depth is a fraction of the level (0..1).
struct Lfo {
  float rateHz = 0.0f;
  float depth = 0.0f;
};

enum class FilterKind { None, OnePoleLowPass, OnePoleHighPass, LowPass, HighPass, BandPass };

// One-pole kinds ignore q. A non-zero endCutoffHz sweeps the cutoff exponentially over the layer.
struct Filter {
  FilterKind kind = FilterKind::None;
  float cutoffHz = 1000.0f;
  float endCutoffHz = 0.0f;
  float q = 0.707f;
};

struct Layer {
  Wave wave = Wave::Sine;
  float startHz = 440.0f;
  float endHz = 0.0f;  // 0 holds startHz; otherwise sweeps exponentially
  float amplitude = 1.0f;
  float start = 0.0f;
  float duration = 0.5f;
  Envelope envelope;
  Lfo vibrato;
  Lfo tremolo;
  Filter filter;
  // Noise normally draws a fresh value every sample. Held noise draws one per cycle of the swept
  // frequency instead, giving a gritty, roughly pitched texture.
  bool heldNoise = false;
};

struct Recipe {
  std::vector<Layer> layers;
  float gain = 1.0f;
  float drive = 0.0f;                   // 0 is clean; larger values saturate through a soft clip
  std::optional<float> peakDb = -1.0f;  // normalise the peak to this level; nullopt keeps levels
  float edgeFade = 0.005f;              // seconds faded in and out so the clip never clicks
  uint32_t seed = 1;                    // noise is deterministic for a given seed
  int sampleRate = 44100;
};

// How many samples the recipe's clip has: until the last layer ends.
size_t clipFrames(const Recipe& recipe);

// The clip lasts until the last layer ends.
ClipData synthesize(const std::string& name, const Recipe& recipe);

// A standard RIFF WAV: 16-bit PCM, mono.
std::vector<uint8_t> toWav(const ClipData& clip);

}  // namespace host
