#include "scene/sounds/RegisterClips.h"

#include "scene/sounds/SoundBank.h"

namespace scene {

int registerGameClips(host::Assets& assets) {
  int n = 0;
  // Synthesising every clip takes longer than the rest of start-up together: each is made
  // when first played, or on a thread of its own once a sound device is open.
  for (GameRecipe& r : gameClipRecipes()) {
    if (assets.clip(r.name)) continue;
    host::AudioClip clip;
    clip.name = r.name;
    clip.sampleRate = r.recipe.sampleRate;
    clip.makeOnFirstUse(host::clipFrames(r.recipe), [name = r.name, recipe = r.recipe] {
      return host::synthesize(name, recipe).samples;
    });
    assets.addClip(std::move(clip));
    ++n;
  }
  return n;
}

}  // namespace scene
