/*
 * Ties a source to the one backend channel it last started: play() replaces that sound, while
 * stop(), volume changes and isPlaying() act through the remembered id, where -1 means none.
 */
#include "host/audio/AudioSource.h"

#include "host/audio/AudioBackend.h"
#include "host/core/Object.h"
#include "host/core/World.h"

namespace host {

void AudioSource::play() {
  if (!clip) return;
  AudioBackend& audio = world().audio();
  if (channel_ >= 0) audio.stop(channel_);
  channel_ = audio.play(*clip, volume, loop);
}

// The id is dropped, so stop() and later volume changes don't reach this sound.
void AudioSource::playOneShot(const AudioClip* c) {
  if (c) world().audio().play(*c, volume, false);
}

void AudioSource::applyVolume() {
  if (channel_ >= 0) world().audio().setVolume(channel_, volume);
}

void AudioSource::stop() {
  if (channel_ >= 0) world().audio().stop(channel_);
  channel_ = -1;
}

bool AudioSource::isPlaying() const {
  return channel_ >= 0 && world().audio().isPlaying(channel_, clip);
}

}  // namespace host
