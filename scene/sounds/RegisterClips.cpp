#include "scene/sounds/RegisterClips.h"

#include "scene/sounds/SoundBank.h"

namespace scene {

int registerGameClips(host::Assets& assets) {
  int n = 0;
  for (host::ClipData& data : buildGameClips()) {
    if (assets.clip(data.name)) continue;
    host::AudioClip clip;
    clip.name = std::move(data.name);
    clip.sampleRate = data.sampleRate;
    clip.samples = std::move(data.samples);
    assets.addClip(std::move(clip));
    ++n;
  }
  return n;
}

}  // namespace scene
