#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/audio/AudioBackend.h"

struct Mix_Chunk;

namespace host {

/// Plays clips through SDL_mixer, one channel per playing sound; the channel pool grows so that
/// every source can play at once. Each clip becomes a mixer chunk on first play.
class MixerAudio : public AudioBackend {
 public:
  /// Opens the default sound device; null with a reason when there is none.
  static std::unique_ptr<MixerAudio> open(std::string& error);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  /// Returns a play id (not a raw channel), so a source never mistakes a later sound on the
  /// same channel for its own.
  bool hasDevice() const override { return true; }
  int play(const AudioClip& clip, float volume, bool loop) override;
  void stop(int playId) override;
  void setVolume(int playId, float volume) override;
  bool isPlaying(int playId, const AudioClip* clip) const override;
  void setMasterVolume(float volume) override;
  int channelCount() const { return static_cast<int>(channels_.size()); }

 private:
  MixerAudio() = default;
  struct Channel {
    const AudioClip* clip = nullptr;
    int playId = -1;
  };
  struct Chunk {
    Mix_Chunk* chunk = nullptr;
    std::string name;
    size_t samples = 0;
  };
  Mix_Chunk* chunkFor(const AudioClip& clip);
  int channelOf(int playId) const;
  void grow();

  std::vector<Channel> channels_;
  std::map<const AudioClip*, Chunk> chunks_;
  int nextSerial_ = 0;
};

}  // namespace host
