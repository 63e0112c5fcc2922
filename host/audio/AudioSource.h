#pragma once
#include "host/core/Component.h"

namespace host {

struct AudioClip;

/// Holds a clip and plays it through the world's audio backend.
class AudioSource : public ComponentOf<AudioSource> {
 public:
  const char* typeName() const override { return "audio"; }
  void fields(Fields& f) override {
    // A new clip ends what played before; a change of loop plays the clip again with it.
    f("clip", clip).onWrite([&] { stop(); });
    f("volume", volume, Range::unit()).onWrite([&] { applyVolume(); });
    f("loop", loop).onWrite([&] {
      if (isPlaying()) play();
    });
    bool p = isPlaying();
    f("playing", p).onWrite([&] { p ? play() : stop(); });
  }
  void onRemoved() override { stop(); }
  void onCloned() override { channel_ = -1; }

  const AudioClip* clip = nullptr;
  float volume = 1;
  bool loop = false;

  /// Plays the current clip from its start (stopping what this source played before).
  void play();
  void playOneShot(const AudioClip* clip);
  void stop();
  bool isPlaying() const;

 private:
  void applyVolume();
  int channel_ = -1;
};

}  // namespace host
