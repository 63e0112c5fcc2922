#include <gtest/gtest.h>

#include <cstdlib>

#include "host/Assets.h"
#include "host/MixerAudio.h"
#include "scene/sounds/RegisterClips.h"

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

}  // namespace
