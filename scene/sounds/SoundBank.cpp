/*
 * Describes the game's sound effects as layered synthesiser recipes and hands them out by name.
 * Small helpers make envelopes and filters, LayerBuilder chains those into a layer, and recipe()
 * bundles layers with a drive and a seed; shot, voice and explosion turn a few numbers into whole
 * families of sounds. One table pairs the played names with the functions that make the recipes.
 * Both public functions walk that table: one synthesises each clip at once, the other returns the
 * bare recipes, so that registration can put off the costly synthesis until a clip is needed.
 */
#include "scene/sounds/SoundBank.h"

#include <utility>

namespace scene {
namespace {

using host::Envelope;
using host::Filter;
using host::FilterKind;
using host::Layer;
using host::Recipe;
using host::Wave;

// Percussive: instant attack, then a drop that is steep at first.
Envelope hit(float decay, float curve = 3.0f) { return {0.002f, decay, 0.0f, 0.01f, curve}; }

// Rises over `attack`, then dies away over `decay`.
Envelope swell(float attack, float decay) { return {attack, decay, 0.0f, 0.01f, 1.5f}; }

// Holds at full level between the fade-in and the fade-out.
Envelope held(float attack, float release) { return {attack, 0.0f, 1.0f, release, 1.5f}; }

// The fixed Q of 0.707, about 1/√2, is the value at which a second-order filter passes its band
// flat, with no resonant peak at the cut-off.
Filter lowPass(float hz, float endHz = 0.0f) { return {FilterKind::LowPass, hz, endHz, 0.707f}; }
Filter highPass(float hz, float endHz = 0.0f) { return {FilterKind::HighPass, hz, endHz, 0.707f}; }
// The Q comes before the end frequency here, while Filter itself stores it last. bandPass(1500,
// 2.0f, 7000) sweeps from 1500 to 7000 Hz with a Q of 2; bandPass(1500, 7000) would also compile,
// but with a Q of 7000.
Filter bandPass(float hz, float q, float endHz = 0.0f) {
  return {FilterKind::BandPass, hz, endHz, q};
}

// Sets up one Layer through chained calls, each of which overwrites its own settings and leaves
// the rest at Layer's defaults. The calls return a reference to the builder, usually a temporary,
// so a chain must be turned into a Layer or copied before its full expression ends; a reference
// kept longer would dangle.
class LayerBuilder {
 public:
  explicit LayerBuilder(Wave wave) { layer_.wave = wave; }

  LayerBuilder& pitch(float fromHz, float toHz = 0.0f) {
    layer_.startHz = fromHz;
    layer_.endHz = toHz;
    return *this;
  }
  LayerBuilder& level(float amplitude) {
    layer_.amplitude = amplitude;
    return *this;
  }
  // The second number is a length in seconds, not an end time: span(0.35f, 1.6f) runs until 1.95
  // s.
  LayerBuilder& span(float start, float duration) {
    layer_.start = start;
    layer_.duration = duration;
    return *this;
  }
  // The envelope's times are not tied to the span, and nothing here compares them. Recipes keep
  // them in step by hand, as in span(0, 0.28f) with swell(0.12f, 0.16f), so change both together.
  LayerBuilder& shape(Envelope envelope) {
    layer_.envelope = envelope;
    return *this;
  }
  // The depth is in semitones, so the wobble is the same musical interval at high and low pitches.
  LayerBuilder& vibrato(float rateHz, float semitones) {
    layer_.vibrato = {rateHz, semitones};
    return *this;
  }
  LayerBuilder& tremolo(float rateHz, float depth) {
    layer_.tremolo = {rateHz, depth};
    return *this;
  }
  LayerBuilder& filter(Filter filter) {
    layer_.filter = filter;
    return *this;
  }
  // Noise redrawn once per cycle of the pitch: crunchy and grainy rather than a smooth hiss.
  LayerBuilder& grainy(float fromHz, float toHz = 0.0f) {
    layer_.heldNoise = true;
    return pitch(fromHz, toHz);
  }

  // Left implicit so that a chain can stand directly in a braced list of layers or in push_back,
  // both of which expect a Layer. It returns a copy, so the builder can be changed afterwards
  // without touching layers already taken.
  operator Layer() const { return layer_; }

 private:
  Layer layer_;
};

// With one frequency given, toHz stays 0; the steady tones of the looping clips are written this
// way.
LayerBuilder tone(Wave wave, float fromHz, float toHz = 0.0f) {
  LayerBuilder builder(wave);
  builder.pitch(fromHz, toHz);
  return builder;
}
// Sets no pitch, as plain noise needs none; grainy() adds one when the noise is to be redrawn at a
// given rate.
LayerBuilder noise(Wave colour = Wave::WhiteNoise) { return LayerBuilder(colour); }

// Covers only the settings that most recipes vary. The others, such as the sample rate and the
// edge fade, keep host::Recipe's defaults unless the caller changes them on the returned value.
Recipe recipe(std::vector<Layer> layers, float drive = 0.0f, uint32_t seed = 1) {
  Recipe r;
  r.layers = std::move(layers);
  r.drive = drive;
  r.seed = seed;
  return r;
}

// A pained voice: a buzzy source through two vowel formants, falling in pitch with a shaky
// vibrato, plus a breath of noise.
Recipe voice(Wave source, float fromHz, float toHz, float length, float formant1, float formant2,
             uint32_t seed) {
  // Unlike held(), this drops after the attack and sustains at 0.7 of full level, so the cry
  // starts with a burst. The three pitched layers share it and swell and fade as one voice.
  const Envelope shout{0.02f, 0.12f, 0.7f, 0.22f, 1.5f};
  // The chain yields a LayerBuilder&, but a lambda's deduced return type drops the reference, so a
  // copy of the builder comes back. Declaring a reference return type here would leave the caller
  // with a dead temporary.
  auto formantLayer = [&](float formantHz, float q, float amplitude) {
    return tone(source, fromHz, toHz)
        .level(amplitude)
        .span(0, length)
        .shape(shout)
        .vibrato(6.5f, 0.45f)
        .filter(bandPass(formantHz, q));
  };
  // The second formant is narrower and quieter than the first. The low-passed layer puts back the
  // fundamental that the two bands thin out: cry1 falls from 330 to 170 Hz, all below the 600 Hz
  // cut-off but well under its first formant at 750 Hz. The breath stops at 0.8 of the length,
  // 0.416 s for cry1.
  return recipe({formantLayer(formant1, 3.0f, 1.0f), formantLayer(formant2, 4.0f, 0.6f),
                 tone(source, fromHz, toHz)
                     .level(0.15f)
                     .span(0, length)
                     .shape(shout)
                     .vibrato(6.5f, 0.45f)
                     .filter(lowPass(600)),
                 noise()
                     .level(0.06f)
                     .span(0, length * 0.8f)
                     .shape(swell(0.02f, 0.3f))
                     .filter(bandPass(1800, 1.5f))},
                1.2f, seed);
}

// Both cries fall by nearly an octave. A saw wave holds all harmonics and a square wave only the
// odd ones, which sets the two voices apart beyond their pitch and formants.
Recipe cry1() { return voice(Wave::Saw, 330, 170, 0.52f, 750, 1150, 11); }
Recipe cry2() { return voice(Wave::Square, 440, 230, 0.45f, 520, 900, 12); }

// The triangle starts an octave above the sine and both sweep upwards; 12 ms of bright noise gives
// the chirp a crisp start.
Recipe spawn() {
  return recipe({tone(Wave::Sine, 500, 1800).level(0.8f).span(0, 0.14f).shape(hit(0.14f, 2)),
                 tone(Wave::Triangle, 1000, 3200).level(0.25f).span(0, 0.1f).shape(hit(0.1f)),
                 noise().level(0.3f).span(0, 0.012f).shape(hit(0.012f)).filter(highPass(3000))});
}

// Guns share a shape: a bright crack, a noisy body that darkens as it dies, and a low thump.
struct ShotStyle {
  // The guns below fill this struct by position, so swapping two of the float fields would still
  // compile and quietly change their sounds. The length is that of the noisy body, in seconds, and
  // the brown noise and the thump scale with it.
  float length;
  // Cut-off of the crack's high-pass: a lower value lets more of the noise through and makes the
  // crack fuller.
  float crackHz;
  float bodyFromHz, bodyToHz;
  float thumpFromHz, thumpToHz;
  // Relative to the noisy body, which is fixed at 1.0; the heavy gun's 1.3 puts the thump on top.
  float thumpLevel;
  float drive;
  uint32_t seed;
};

// The crack lasts 40 ms whatever the gun, while the other layers follow the length: for the
// rifle's 0.38 s, the body takes all of it, the brown noise 0.266 s and the thump 0.228 s. A
// length under 0.04 s would leave the crack outlasting the body.
Recipe shot(const ShotStyle& s) {
  return recipe(
      {noise().level(0.7f).span(0, 0.04f).shape(hit(0.04f)).filter(highPass(s.crackHz)),
       noise()
           .level(1.0f)
           .span(0, s.length)
           .shape(hit(s.length, 3.5f))
           .filter(lowPass(s.bodyFromHz, s.bodyToHz)),
       noise(Wave::BrownNoise).level(0.5f).span(0, s.length * 0.7f).shape(hit(s.length * 0.7f)),
       tone(Wave::Sine, s.thumpFromHz, s.thumpToHz)
           .level(s.thumpLevel)
           .span(0, s.length * 0.6f)
           .shape(hit(s.length * 0.6f, 2.5f))},
      s.drive, s.seed);
}

// Read in field order: 0.25 s long, crack above 2500 Hz, body darkening from 6000 to 1200 Hz,
// thump falling from 170 to 55 Hz at level 0.7, drive 2 and seed 21.
Recipe pistol() { return shot({0.25f, 2500, 6000, 1200, 170, 55, 0.7f, 2.0f, 21}); }
Recipe rifle() { return shot({0.38f, 3500, 9000, 700, 130, 40, 0.8f, 3.0f, 22}); }
Recipe shotgun() { return shot({0.48f, 1500, 3500, 350, 100, 35, 1.0f, 2.5f, 23}); }
// The shortest of the guns, with its thump over in 0.09 s, which keeps shots in quick succession
// apart.
Recipe machineGun() { return shot({0.15f, 3000, 5000, 1500, 210, 80, 0.6f, 2.0f, 24}); }
Recipe heavyGun() { return shot({0.5f, 1200, 2500, 180, 75, 26, 1.3f, 4.0f, 25}); }

Recipe strike() {
  return recipe(
      {tone(Wave::Sine, 150, 55).level(1.0f).span(0, 0.22f).shape(hit(0.22f, 3)),
       noise(Wave::BrownNoise).level(0.6f).span(0, 0.12f).shape(hit(0.12f)).filter(lowPass(900)),
       noise().level(0.35f).span(0, 0.025f).shape(hit(0.025f)).filter(bandPass(1600, 1.2f))},
      1.5f, 31);
}

// The band climbs from 1500 to 7000 Hz as the noise swells and fades. The faint ring enters at
// 0.08 s and lasts 0.2 s, so both layers end at 0.28 s.
Recipe slash() {
  return recipe(
      {noise()
           .level(1.0f)
           .span(0, 0.28f)
           .shape(swell(0.12f, 0.16f))
           .filter(bandPass(1500, 2.0f, 7000)),
       tone(Wave::Triangle, 4200, 3900).level(0.08f).span(0.08f, 0.2f).shape(hit(0.2f, 2))},
      0.0f, 32);
}

// A softer, lower relative of slash: pink noise, a band that stops at 1400 Hz and no metallic
// ring.
Recipe swish() {
  return recipe({noise(Wave::PinkNoise)
                     .level(1.0f)
                     .span(0, 0.4f)
                     .shape(swell(0.18f, 0.22f))
                     .filter(bandPass(350, 1.5f, 1400))},
                0.0f, 33);
}

// 167 Hz is just off a fifth above 110 Hz: the saw's third harmonic at 330 Hz and the square's
// second multiple at 334 Hz differ by 4 Hz, which roughens the buzz. The unequal tremolo rates, 30
// and 47, keep the hum and crackle from pulsing in step.
Recipe zap() {
  return recipe(
      {tone(Wave::Saw, 110).level(0.6f).span(0, 0.4f).shape(held(0.005f, 0.08f)).tremolo(30, 0.6f),
       tone(Wave::Square, 167)
           .level(0.3f)
           .span(0, 0.4f)
           .shape(held(0.005f, 0.08f))
           .filter(highPass(300)),
       noise()
           .grainy(3200, 900)
           .level(0.7f)
           .span(0, 0.4f)
           .shape(held(0.002f, 0.1f))
           .tremolo(47, 0.9f)
           .filter(highPass(1200))},
      3.0f, 41);
}

// The square runs about an octave above the saw but slightly sharp, 361 against 360 Hz at the
// start and 862 against 860 at the end, so the two beat slowly instead of fusing.
Recipe drill() {
  return recipe(
      {tone(Wave::Saw, 180, 430)
           .level(0.7f)
           .span(0, 0.6f)
           .shape(held(0.04f, 0.12f))
           .tremolo(25, 0.25f)
           .filter(lowPass(2500)),
       tone(Wave::Square, 361, 862)
           .level(0.2f)
           .span(0, 0.6f)
           .shape(held(0.04f, 0.12f))
           .filter(lowPass(3000)),
       noise().level(0.15f).span(0, 0.6f).shape(held(0.05f, 0.12f)).filter(highPass(4000))},
      1.5f, 42);
}

// Explosions: a bright initial burst over a long brown rumble and a sub-bass drop.
Recipe explosion(float length, float subFromHz, float rumbleHz, uint32_t seed) {
  // Layer times are fractions of the length: at 1.5 s the burst lasts 0.45 s and the sub-bass 1.05
  // s. The grainy layer's swell takes 0.05 s plus 0.75 of the length inside a span of 0.8 of it,
  // which fits only from a length of 1 s up; a shorter explosion would cut the swell off.
  return recipe({noise()
                     .level(0.8f)
                     .span(0, length * 0.3f)
                     .shape(hit(length * 0.3f))
                     .filter(lowPass(5000, 500)),
                 noise(Wave::BrownNoise)
                     .level(1.0f)
                     .span(0, length)
                     .shape(hit(length, 2))
                     .filter(lowPass(rumbleHz, 120)),
                 noise()
                     .grainy(180, 40)
                     .level(0.25f)
                     .span(0.02f, length * 0.8f)
                     .shape(swell(0.05f, length * 0.75f))
                     .filter(lowPass(800)),
                 tone(Wave::Sine, subFromHz, 24)
                     .level(0.9f)
                     .span(0, length * 0.7f)
                     .shape(hit(length * 0.7f, 2))},
                2.0f, seed);
}

Recipe blast() { return explosion(1.5f, 65, 1500, 51); }
Recipe bigBlast() {
  // The added roll runs from 0.35 to 1.95 s, inside the 2.3 s rumble, so it thickens the tail
  // without making the blast longer.
  Recipe r = explosion(2.3f, 55, 1100, 52);
  // A second, later roll of thunder.
  r.layers.push_back(noise(Wave::BrownNoise)
                         .level(0.6f)
                         .span(0.35f, 1.6f)
                         .shape(swell(0.15f, 1.45f))
                         .filter(lowPass(500, 90)));
  return r;
}

// Frequencies and rates are whole numbers of cycles per second, so the one-second clip loops.
Recipe motor() {
  // At 40 and 80 Hz with tremolo at 20 and 10, each wave is back at its starting phase after one
  // second. held(0, 0) keeps the level flat to both ends; a fade there would be heard as a dip at
  // each repeat.
  Recipe r = recipe(
      {tone(Wave::Saw, 40)
           .level(0.8f)
           .span(0, 1.0f)
           .shape(held(0, 0))
           .tremolo(20, 0.5f)
           .filter(lowPass(600)),
       tone(Wave::Square, 80)
           .level(0.35f)
           .span(0, 1.0f)
           .shape(held(0, 0))
           .tremolo(10, 0.3f)
           .filter(lowPass(400)),
       noise(Wave::BrownNoise).level(0.3f).span(0, 1.0f).shape(held(0, 0)).filter(lowPass(300))},
      1.5f, 61);
  // Set on the finished recipe because recipe() has no parameter for it. At 2 ms the fade is too
  // brief to be heard as a gap between repeats.
  r.edgeFade = 0.002f;
  return r;
}

// 1352 Hz sits just above a fifth over 900 Hz, which gives the whine an uneasy edge. Whine and
// hiss share the tremolo rate of 9 so that they throb together.
Recipe saw() {
  return recipe({tone(Wave::Saw, 900)
                     .level(0.7f)
                     .span(0, 1.0f)
                     .shape(held(0.05f, 0.15f))
                     .vibrato(12, 0.3f)
                     .tremolo(9, 0.3f)
                     .filter(bandPass(1800, 1.5f)),
                 tone(Wave::Saw, 1352)
                     .level(0.25f)
                     .span(0, 1.0f)
                     .shape(held(0.05f, 0.15f))
                     .filter(lowPass(4000)),
                 noise()
                     .level(0.15f)
                     .span(0, 1.0f)
                     .shape(held(0.05f, 0.15f))
                     .tremolo(9, 0.6f)
                     .filter(highPass(5000))},
                1.5f, 62);
}

Recipe click() {
  return recipe({tone(Wave::Sine, 2200, 1800).level(0.8f).span(0, 0.035f).shape(hit(0.035f)),
                 noise().level(0.5f).span(0, 0.008f).shape(hit(0.008f)).filter(highPass(4000))});
}

Recipe bin() {
  return recipe(
      {noise()
           .grainy(3000, 1200)
           .level(1.0f)
           .span(0, 0.45f)
           .shape(hit(0.45f, 2))
           .tremolo(35, 0.8f)
           .filter(bandPass(1500, 0.8f)),
       tone(Wave::Sine, 110, 60).level(0.6f).span(0, 0.12f).shape(hit(0.12f)),
       noise(Wave::BrownNoise).level(0.4f).span(0, 0.2f).shape(hit(0.2f)).filter(lowPass(700))},
      2.0f, 71);
}

// The drop from 320 to 80 Hz gives the wet slap at the front; the grainy part waits 10 ms so that
// it follows the impact.
Recipe splat() {
  return recipe({noise(Wave::BrownNoise)
                     .level(1.0f)
                     .span(0, 0.3f)
                     .shape(hit(0.3f))
                     .filter(lowPass(1200, 300)),
                 tone(Wave::Sine, 320, 80).level(0.6f).span(0, 0.09f).shape(hit(0.09f, 2)),
                 noise()
                     .grainy(900, 200)
                     .level(0.4f)
                     .span(0.01f, 0.25f)
                     .shape(hit(0.25f, 2))
                     .filter(bandPass(600, 1.2f))},
                1.5f, 72);
}

// tankShot() builds on this recipe, so a change here alters both guns.
Recipe cannon() {
  return recipe({tone(Wave::Sine, 55, 22).level(1.0f).span(0, 1.1f).shape(hit(1.1f, 2)),
                 noise(Wave::BrownNoise)
                     .level(0.8f)
                     .span(0, 1.0f)
                     .shape(hit(1.0f, 2))
                     .filter(lowPass(600, 100)),
                 noise().level(0.6f).span(0, 0.25f).shape(hit(0.25f)).filter(lowPass(3000, 300))},
                2.5f, 73);
}

// The tremolo rates 17 and 23 have no common factor, so their combined pattern repeats only after
// a full second, longer than the 0.8 s clip.
Recipe sizzle() {
  return recipe({noise()
                     .level(0.7f)
                     .span(0, 0.8f)
                     .shape(held(0.03f, 0.35f))
                     .tremolo(17, 0.5f)
                     .filter(bandPass(6000, 0.7f)),
                 noise()
                     .grainy(2500)
                     .level(0.4f)
                     .span(0, 0.75f)
                     .shape(held(0.02f, 0.3f))
                     .tremolo(23, 0.9f)
                     .filter(highPass(2000))},
                0.0f, 74);
}

// The triangle stays at three times the sine's frequency, from 1500 against 500 Hz to 2700 against
// 900, and both have the same vibrato. They must change together, or the two would drift apart
// into separate voices.
Recipe alien() {
  return recipe({tone(Wave::Sine, 500, 900)
                     .level(0.8f)
                     .span(0, 0.8f)
                     .shape(held(0.08f, 0.25f))
                     .vibrato(9, 3.0f)
                     .tremolo(4, 0.4f),
                 tone(Wave::Triangle, 1500, 2700)
                     .level(0.25f)
                     .span(0, 0.8f)
                     .shape(held(0.1f, 0.25f))
                     .vibrato(9, 3.0f)},
                0.0f, 75);
}

// The sines at 220 and 223 Hz beat about three times a second, near the tremolo rate of 3, and the
// square fills in an octave below.
Recipe saucer() {
  return recipe(
      {tone(Wave::Sine, 220).level(0.6f).span(0, 1.0f).shape(held(0.1f, 0.1f)).vibrato(5, 0.5f),
       tone(Wave::Sine, 223).level(0.5f).span(0, 1.0f).shape(held(0.1f, 0.1f)).tremolo(3, 0.4f),
       tone(Wave::Square, 110)
           .level(0.2f)
           .span(0, 1.0f)
           .shape(held(0.1f, 0.1f))
           .filter(lowPass(500))},
      0.0f, 76);
}

// The triangle doubles the sine an octave up with the same vibrato, so the wobble is heard as one
// spring. The 60 ms low tone is the knock that sets it off.
Recipe boing() {
  return recipe(
      {tone(Wave::Sine, 140, 300).level(1.0f).span(0, 0.6f).shape(hit(0.6f, 2)).vibrato(12, 2.0f),
       tone(Wave::Triangle, 280, 600)
           .level(0.3f)
           .span(0, 0.5f)
           .shape(hit(0.5f, 2))
           .vibrato(12, 2.0f),
       tone(Wave::Sine, 90, 60).level(0.5f).span(0, 0.06f).shape(hit(0.06f))},
      0.0f, 77);
}

// The prick is over by 15 ms and the hiss starts at 30 ms; the short silence between them lets the
// two be heard as separate events.
Recipe inject() {
  return recipe(
      {noise().level(0.2f).span(0, 0.015f).shape(hit(0.015f)).filter(bandPass(2500, 2.0f)),
       noise()
           .level(0.8f)
           .span(0.03f, 0.35f)
           .shape(held(0.05f, 0.15f))
           .filter(highPass(5000, 3500)),
       tone(Wave::Sine, 3000, 2500).level(0.06f).span(0.03f, 0.35f).shape(held(0.05f, 0.15f))},
      0.0f, 78);
}

// Thick bubbles bursting under a low roar.
Recipe lava() {
  // Three bubbles start at 0.05, 0.32 and 0.6 s, each falling by an octave. The last ends at 0.74
  // s, before the roar does.
  return recipe({noise(Wave::BrownNoise)
                     .level(0.8f)
                     .span(0, 0.9f)
                     .shape(held(0.05f, 0.4f))
                     .filter(lowPass(500)),
                 tone(Wave::Sine, 180, 90).level(0.5f).span(0.05f, 0.12f).shape(hit(0.12f, 2)),
                 tone(Wave::Sine, 220, 110).level(0.45f).span(0.32f, 0.1f).shape(hit(0.1f, 2)),
                 tone(Wave::Sine, 160, 80).level(0.4f).span(0.6f, 0.14f).shape(hit(0.14f, 2)),
                 noise()
                     .grainy(1800)
                     .level(0.25f)
                     .span(0, 0.8f)
                     .shape(held(0.05f, 0.3f))
                     .tremolo(13, 0.8f)
                     .filter(highPass(1500))},
                0.8f, 79);
}

// A warm swelling chord with a shimmer on top.
Recipe sunGlow() {
  // The three sines form a G major chord (G, B, D). Each swell adds up to 0.7 s, but the top note
  // peaks 0.05 s later, so the chord opens upwards.
  return recipe({tone(Wave::Sine, 392).level(0.4f).span(0, 0.7f).shape(swell(0.2f, 0.5f)),
                 tone(Wave::Sine, 494).level(0.3f).span(0, 0.7f).shape(swell(0.2f, 0.5f)),
                 tone(Wave::Sine, 587).level(0.3f).span(0, 0.7f).shape(swell(0.25f, 0.45f)),
                 noise()
                     .level(0.15f)
                     .span(0, 0.6f)
                     .shape(swell(0.3f, 0.3f))
                     .tremolo(9, 0.6f)
                     .filter(bandPass(7000, 1.5f))},
                0.0f, 80);
}

// A belt whirring up to speed.
Recipe roller() {
  // Both layers use tremolo rate 28, so the motor and the belt's hiss flutter as one machine.
  return recipe({tone(Wave::Saw, 90, 160)
                     .level(0.5f)
                     .span(0, 0.8f)
                     .shape(held(0.1f, 0.3f))
                     .tremolo(28, 0.4f)
                     .filter(lowPass(900)),
                 noise()
                     .level(0.25f)
                     .span(0, 0.8f)
                     .shape(held(0.1f, 0.3f))
                     .tremolo(28, 0.6f)
                     .filter(bandPass(2500, 2.0f))},
                0.5f, 81);
}

// A fuse catching: a spit of sparks, then a fizzing hiss.
Recipe fuse() {
  // The hiss begins at 0.03 s, while the 0.05 s spit is still sounding, so no gap opens between
  // them.
  return recipe({noise().level(0.6f).span(0, 0.05f).shape(hit(0.05f)).filter(highPass(2500)),
                 noise()
                     .grainy(5200, 3800)
                     .level(0.7f)
                     .span(0.03f, 0.5f)
                     .shape(held(0.04f, 0.12f))
                     .tremolo(29, 0.5f)
                     .filter(highPass(3000))},
                0.5f, 81);
}

// The tank's gun: a cannon's thump with a harder crack.
Recipe tankShot() {
  Recipe r = cannon();
  r.layers.push_back(noise().level(0.9f).span(0, 0.06f).shape(hit(0.06f)).filter(highPass(1800)));
  // Replaces the seed that came with cannon(), so this gun's noise does not start from the same
  // one.
  r.seed = 82;
  return r;
}

// A mortar tube: a hollow pop with a whoosh as the shell leaves.
Recipe mortar() {
  // The whoosh starts 40 ms after the pop and its band rises from 900 to 2600 Hz while the pop's
  // tone falls, which separates the shell from the tube.
  return recipe(
      {tone(Wave::Sine, 180, 70).level(1.0f).span(0, 0.25f).shape(hit(0.25f, 2)),
       noise(Wave::BrownNoise).level(0.5f).span(0, 0.15f).shape(hit(0.15f)).filter(lowPass(900)),
       noise()
           .level(0.4f)
           .span(0.04f, 0.5f)
           .shape(swell(0.1f, 0.4f))
           .filter(bandPass(900, 1.5f, 2600))},
      1.5f, 83);
}

// At 1.1 s this is close to the shortest length explosion() suits: the grainy swell needs 0.875 s
// and its span is 0.88 s.
Recipe mortarBlast() { return explosion(1.1f, 80, 1800, 84); }

// Whole cycles per second again, so the second-long clip loops without a seam.
Recipe engine() {
  // The flat envelopes matter as much as the whole-number rates here: the level must be the same
  // at the end as at the start.
  Recipe r = recipe(
      {tone(Wave::Saw, 55)
           .level(0.7f)
           .span(0, 1.0f)
           .shape(held(0, 0))
           .tremolo(28, 0.6f)
           .filter(lowPass(900)),
       tone(Wave::Square, 110).level(0.25f).span(0, 1.0f).shape(held(0, 0)).filter(lowPass(700)),
       noise(Wave::PinkNoise).level(0.15f).span(0, 1.0f).shape(held(0, 0)).filter(lowPass(1500))},
      1.8f, 85);
  r.edgeFade = 0.002f;
  return r;
}

// Mains hum with its first overtones, looping.
Recipe hum() {
  // 50, 100 and 150 Hz are the first three multiples of the mains frequency, and the tremolo of 2
  // also fits whole cycles into the second.
  Recipe r = recipe(
      {tone(Wave::Sine, 50).level(0.8f).span(0, 1.0f).shape(held(0, 0)),
       tone(Wave::Sine, 100).level(0.5f).span(0, 1.0f).shape(held(0, 0)).tremolo(2, 0.3f),
       tone(Wave::Square, 150).level(0.1f).span(0, 1.0f).shape(held(0, 0)).filter(lowPass(600))},
      0.8f, 86);
  r.edgeFade = 0.002f;
  return r;
}

// Two clicks in one: the first is over by 20 ms and a lower one follows at 30 ms, like a switch
// moving and then settling.
Recipe lampClick() {
  return recipe({tone(Wave::Square, 1400, 900).level(0.6f).span(0, 0.02f).shape(hit(0.02f)),
                 noise().level(0.5f).span(0, 0.012f).shape(hit(0.012f)).filter(bandPass(3000, 2)),
                 tone(Wave::Sine, 600, 400).level(0.3f).span(0.03f, 0.03f).shape(hit(0.03f))});
}

// Choking on fumes: a strangled, breathy cough.
Recipe choke1() {
  // voice() supplies the strangled tone along with its drive and seed; the appended noise burst is
  // far louder than the voice's own breath, 0.5 against 0.06, and turns the cry into a cough.
  Recipe r = voice(Wave::Saw, 260, 150, 0.4f, 650, 1700, 87);
  r.layers.push_back(
      noise().level(0.5f).span(0, 0.35f).shape(hit(0.35f, 2)).filter(bandPass(1200, 1.0f)));
  return r;
}
// The burst comes 50 ms late here and ends with the voice at 0.35 s, so this cough starts on the
// voice where choke1 starts on the breath.
Recipe choke2() {
  Recipe r = voice(Wave::Square, 300, 190, 0.35f, 560, 1500, 88);
  r.layers.push_back(
      noise().level(0.5f).span(0.05f, 0.3f).shape(hit(0.3f, 2)).filter(bandPass(1000, 1.0f)));
  return r;
}

// A blade biting: the saw's whine dropping as it loads up, a wet crunch and a grinding rasp.
Recipe cut() {
  // The filter's band sinks from 1600 to 900 Hz along with the whine's fall from 1100 to 650 Hz; a
  // fixed band would let the tone slip out of it and thin away.
  return recipe({tone(Wave::Saw, 1100, 650)
                     .level(0.6f)
                     .span(0, 0.7f)
                     .shape(held(0.01f, 0.2f))
                     .vibrato(18, 0.6f)
                     .filter(bandPass(1600, 1.5f, 900)),
                 noise()
                     .grainy(1400, 500)
                     .level(0.7f)
                     .span(0, 0.6f)
                     .shape(hit(0.6f, 1.5f))
                     .tremolo(31, 0.7f)
                     .filter(bandPass(1200, 1.0f)),
                 noise(Wave::BrownNoise)
                     .level(0.8f)
                     .span(0, 0.25f)
                     .shape(hit(0.25f))
                     .filter(lowPass(900, 250))},
                2.0f, 91);
}

// A small two-stroke engine: a buzzy low note chopped at its firing rate, and the blade's hiss.
// Whole cycles per second, so the one-second clip loops.
Recipe mower() {
  // The two engine tones are an octave apart and share tremolo rate 27, so they are chopped
  // together, while the blade's hiss pulses at a slower 9.
  return recipe({tone(Wave::Saw, 55)
                     .level(0.8f)
                     .span(0, 1.0f)
                     .shape(held(0.02f, 0.1f))
                     .tremolo(27, 0.7f)
                     .filter(lowPass(900)),
                 tone(Wave::Square, 110)
                     .level(0.3f)
                     .span(0, 1.0f)
                     .shape(held(0.02f, 0.1f))
                     .tremolo(27, 0.5f)
                     .filter(lowPass(1400)),
                 noise()
                     .level(0.25f)
                     .span(0, 1.0f)
                     .shape(held(0.05f, 0.1f))
                     .tremolo(9, 0.4f)
                     .filter(bandPass(3000, 1.0f))},
                2.5f, 92);
}

// The door slams on a stickman and the drum starts: a thud, a gulp, then water sloshing round.
Recipe wash() {
  // The steps overlap a little: thud from 0 to 0.15 s, gulp from 0.12 to 0.3 s, water from 0.2 to
  // 1.8 s. The drum's tremolo of 6 is twice the water's 3, which ties the sloshing to the turning.
  return recipe({tone(Wave::Sine, 120, 50).level(0.9f).span(0, 0.15f).shape(hit(0.15f)),
                 tone(Wave::Sine, 300, 650)
                     .level(0.5f)
                     .span(0.12f, 0.18f)
                     .shape(hit(0.18f, 2))
                     .filter(lowPass(1500)),
                 noise(Wave::PinkNoise)
                     .level(0.7f)
                     .span(0.2f, 1.6f)
                     .shape(swell(0.3f, 1.3f))
                     .tremolo(3, 0.8f)
                     .filter(bandPass(700, 1.2f, 400)),
                 tone(Wave::Triangle, 70)
                     .level(0.4f)
                     .span(0.2f, 1.6f)
                     .shape(swell(0.2f, 1.4f))
                     .tremolo(6, 0.5f)},
                1.2f, 93);
}

// The carousel's arm strikes: a hollow metal clank and a whoosh past.
Recipe carousel() {
  // The two ringing tones are not in a whole-number ratio, 620 against 1480 Hz, which is what
  // makes a clank sound like metal instead of a note. The whoosh ends at 0.42 s, under the ring's
  // tail.
  return recipe({tone(Wave::Triangle, 620, 560).level(0.7f).span(0, 0.5f).shape(hit(0.5f, 3)),
                 tone(Wave::Sine, 1480, 1400).level(0.35f).span(0, 0.35f).shape(hit(0.35f, 3)),
                 noise().level(0.4f).span(0, 0.02f).shape(hit(0.02f)).filter(highPass(2500)),
                 noise(Wave::PinkNoise)
                     .level(0.6f)
                     .span(0.02f, 0.4f)
                     .shape(swell(0.15f, 0.25f))
                     .filter(bandPass(500, 1.5f, 1800))},
                1.0f, 94);
}

// Holds a function rather than a finished recipe, so building the table makes no layers; they are
// made only when one of the public functions calls it.
struct NamedRecipe {
  const char* name;
  Recipe (*make)();
};

// The one list of sounds: a new effect needs a function above and an entry here, and both public
// functions pick it up. Names must be unique, since registerGameClips skips a name that the assets
// already hold. A name may differ from its function, as "shot1" does from pistol. The table is
// built on the first call and lives until the program ends, so returning a reference is fine.
const std::vector<NamedRecipe>& gameRecipes() {
  static const std::vector<NamedRecipe> recipes = {
      {"cry1", cry1},         {"cry2", cry2},      {"spawn", spawn},
      {"shot1", pistol},      {"shot2", rifle},    {"shot3", shotgun},
      {"shot4", machineGun},  {"shot5", heavyGun}, {"strike", strike},
      {"slash", slash},       {"swish", swish},    {"zap", zap},
      {"drill", drill},       {"blast", blast},    {"bigBlast", bigBlast},
      {"motor", motor},       {"saw", saw},        {"click", click},
      {"bin", bin},           {"splat", splat},    {"cannon", cannon},
      {"sizzle", sizzle},     {"alien", alien},    {"saucer", saucer},
      {"boing", boing},       {"inject", inject},  {"lava", lava},
      {"sun", sunGlow},       {"roller", roller},  {"fuse", fuse},
      {"tankShot", tankShot}, {"mortar", mortar},  {"mortarBlast", mortarBlast},
      {"engine", engine},     {"hum", hum},        {"lampClick", lampClick},
      {"choke1", choke1},     {"choke2", choke2},  {"cut", cut},
      {"mower", mower},       {"wash", wash},      {"carousel", carousel},
  };
  return recipes;
}

}  // namespace

// Synthesises the whole table before returning, on the calling thread, so it takes as long as all
// the clips together. Callers that cannot wait use gameClipRecipes() instead.
std::vector<host::ClipData> buildGameClips() {
  std::vector<host::ClipData> clips;
  for (const auto& [name, makeRecipe] : gameRecipes()) {
    clips.push_back(host::synthesize(name, makeRecipe()));
  }
  return clips;
}

// Builds the recipes without synthesising a sample. Each call makes a fresh list in table order
// that belongs to the caller, who can keep or move its entries without affecting the table.
std::vector<GameRecipe> gameClipRecipes() {
  std::vector<GameRecipe> out;
  for (const auto& [name, makeRecipe] : gameRecipes()) out.push_back({name, makeRecipe()});
  return out;
}

}  // namespace scene
