#pragma once
// A hurt or dying stickman's cry: one of two clips, drawn at random, on a sound source.

#include <vector>

namespace host {
class AudioSource;
class World;
struct AudioClip;
}  // namespace host

namespace stickman {

/// Plays clip 0 or 1 of `cries`, drawn at random, on `voice`. Nothing without a source or
/// without two clips.
void playCry(host::World& world, host::AudioSource* voice,
             const std::vector<const host::AudioClip*>& cries);

}  // namespace stickman
