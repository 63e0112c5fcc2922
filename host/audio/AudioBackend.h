#pragma once
#include <vector>

namespace host {

struct AudioClip;

/// Plays clips on channels. The real backend is SDL_mixer; NullAudio keeps time for headless
/// runs and tests.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Starts a clip; returns a channel id (>= 0) or -1 when it cannot play.
  virtual int play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void stop(int channel) = 0;
  /// Changes the volume (0 to 1) of what plays on the channel.
  virtual void setVolume(int channel, float volume) = 0;
  virtual bool isPlaying(int channel, const AudioClip* clip) const = 0;
  /// Advances the backend's clock by real seconds (the null backend's only source of time).
  virtual void advance(float /*realSeconds*/) {}
  /// True when sound reaches a device: then clips are worth making before they are played.
  virtual bool hasDevice() const { return false; }
  /// The player's volume over every channel, 0 (silent) to 1, at once for what plays too.
  virtual void setMasterVolume(float volume) { master_ = volume < 0 ? 0 : volume > 1 ? 1 : volume; }
  float masterVolume() const { return master_; }

 private:
  float master_ = 1;
};

/// Tracks playing by clip length against the real time it is told about.
class NullAudio : public AudioBackend {
 public:
  int play(const AudioClip& clip, float volume, bool loop) override;
  void stop(int channel) override;
  void setVolume(int channel, float volume) override;
  bool isPlaying(int channel, const AudioClip* clip) const override;
  /// What the channel plays at, 0 when it plays nothing.
  float volumeOf(int channel) const;
  void advance(float realSeconds) override { now_ += realSeconds; }
  int playCount() const { return plays_; }

 private:
  struct Channel {
    const AudioClip* clip = nullptr;
    double endsAt = 0;
    bool loop = false;
    float volume = 0;
  };
  std::vector<Channel> channels_;
  double now_ = 0;
  int plays_ = 0;
};

}  // namespace host
