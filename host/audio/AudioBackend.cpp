/*
 * Simulates playback without sound: play() notes when a clip would end on the backend's own clock,
 * and isPlaying() compares that with the time advance() has added up. Finished or stopped channels
 * are handed out again before the list grows.
 */
#include "host/audio/AudioBackend.h"

#include "host/core/Assets.h"

namespace host {

int NullAudio::play(const AudioClip& clip, float volume, bool loop) {
  ++plays_;
  for (size_t i = 0; i < channels_.size(); ++i)
    if (!isPlaying(static_cast<int>(i), nullptr)) {
      // A 2 s clip started at 3 ends at 5; once the clock reads 5 the slot is free.
      channels_[i] = {&clip, now_ + clip.length(), loop, volume};
      return static_cast<int>(i);
    }
  channels_.push_back({&clip, now_ + clip.length(), loop, volume});
  return static_cast<int>(channels_.size() - 1);
}

void NullAudio::stop(int channel) {
  if (channel >= 0 && channel < static_cast<int>(channels_.size())) channels_[channel] = {};
}

void NullAudio::setVolume(int channel, float volume) {
  if (isPlaying(channel, nullptr)) channels_[channel].volume = volume;
}

float NullAudio::volumeOf(int channel) const {
  return isPlaying(channel, nullptr) ? channels_[channel].volume : 0;
}

bool NullAudio::isPlaying(int channel, const AudioClip* clip) const {
  if (channel < 0 || channel >= static_cast<int>(channels_.size())) return false;
  const Channel& c = channels_[channel];
  if (!c.clip || (clip && c.clip != clip)) return false;
  // A loop ignores its end time and holds the channel until stop().
  return c.loop || now_ < c.endsAt;
}

}  // namespace host
