/*
 * Replaces the source's clip with one of the first two cries and plays it.
 */
#include "stickmen/StickmanVoice.h"

#include "host/audio/AudioSource.h"
#include "host/core/World.h"

namespace stickman {

void playCry(host::World& world, host::AudioSource* voice,
             const std::vector<const host::AudioClip*>& cries) {
  if (!voice || cries.size() < 2) return;
  voice->clip = cries[world.random().range(0, 2)];
  voice->play();
}

}  // namespace stickman
