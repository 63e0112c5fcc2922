#include <gtest/gtest.h>

#include <cstdlib>

#include "host/core/Assets.h"
#include "host/audio/MixerAudio.h"
#include "scene/sounds/RegisterClips.h"
#include "scene/sounds/SoundBank.h"

using namespace host;

namespace {

AudioClip tone(const char* name, float seconds) {
  AudioClip c;
  c.name = name;
  c.samples.assign(static_cast<size_t>(seconds * c.sampleRate), 1000);
  return c;
}

TEST(MixerAudio, EverySourceCanPlayAtOnceAndIdsAreNotConfused) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (!driver || !*driver) setenv("SDL_AUDIODRIVER", "dummy", 1);  // no speakers needed
  std::string error;
  auto audio = MixerAudio::open(error);
  if (!audio) GTEST_SKIP() << "no sound device: " << error;
  AudioClip longClip = tone("long", 20), other = tone("other", 20);
  std::vector<int> ids;
  for (int i = 0; i < 150; ++i) ids.push_back(audio->play(longClip, 0.5f, false));
  EXPECT_GE(audio->channelCount(), 150);
  for (int id : ids) {
    ASSERT_GE(id, 0);
    EXPECT_TRUE(audio->isPlaying(id, &longClip));
    EXPECT_FALSE(audio->isPlaying(id, &other));
  }
  audio->stop(ids[0]);
  EXPECT_FALSE(audio->isPlaying(ids[0], nullptr));
  // The freed channel plays something else now; the old id must not claim it.
  int next = audio->play(longClip, 1, false);
  EXPECT_TRUE(audio->isPlaying(next, &longClip));
  EXPECT_FALSE(audio->isPlaying(ids[0], &longClip));
  audio->stop(ids[0]);  // stopping a stale id leaves the new sound alone
  EXPECT_TRUE(audio->isPlaying(next, nullptr));
}

TEST(GameClips, AreRegisteredByName) {
  Assets assets;
  int n = scene::registerGameClips(assets);
  EXPECT_GT(n, 10);
  EXPECT_EQ(static_cast<int>(assets.clips().size()), n);
  for (auto& [name, clip] : assets.clips()) {
    EXPECT_EQ(clip->name, name);
    EXPECT_GT(clip->length(), 0) << name;
  }
}

// Start-up makes no clip: each is made when first used, as long as it said it would be, and
// the same whether made on the frame thread or beforehand on a thread of its own.
TEST(GameClips, AreMadeOnFirstUseOrInTheBackground) {
  Assets lazy, early;
  scene::registerGameClips(lazy);
  scene::registerGameClips(early);
  for (auto& [name, clip] : lazy.clips()) EXPECT_FALSE(clip->made()) << name;
  early.prepareClipsInBackground();
  for (auto& [name, clip] : lazy.clips()) {
    float promised = clip->length();
    const std::vector<int16_t>& pcm = clip->pcm();
    EXPECT_TRUE(clip->made()) << name;
    EXPECT_EQ(pcm.size(), clip->frameCount()) << name;
    EXPECT_FLOAT_EQ(clip->length(), promised) << name;
    EXPECT_EQ(early.clip(name)->pcm(), pcm) << name;
  }
  for (const host::ClipData& whole : scene::buildGameClips())
    EXPECT_EQ(lazy.clip(whole.name)->pcm(), whole.samples) << whole.name;
}

TEST(GameClips, AssetsGoingWhileClipsAreMadeWaitForThem) {
  auto assets = std::make_unique<Assets>();
  scene::registerGameClips(*assets);
  assets->prepareClipsInBackground();
  assets.reset();  // joins the thread that makes them
}

}  // namespace
