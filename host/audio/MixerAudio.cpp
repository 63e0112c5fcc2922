/*
 * Plays clips on SDL_mixer channels, converting each clip to an in-memory WAV and caching the
 * decoded chunk by the clip's address. play() returns an id that carries a serial number, and the
 * other calls resolve it through channelOf(), so an id whose channel has been reused is ignored.
 */
#include "host/audio/MixerAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "host/core/Assets.h"
#include "host/audio/Synth.h"

namespace host {

namespace {
constexpr int kFirstChannels = 64;
// Also the divisor that unpacks an id, so channel numbers must stay below it.
constexpr int kMaxChannels = 1024;
// A play id packs the channel with a serial: id = serial * kMaxChannels + channel.
constexpr int kSerials = 1 << 20;
}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    // Undoes the init above, since no object exists yet whose destructor would.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudio> audio(new MixerAudio());
  audio->channels_.resize(Mix_AllocateChannels(kFirstChannels));
  return audio;
}

MixerAudio::~MixerAudio() {
  // Playback stops first because channels read from the chunks; those are freed while the mixer is
  // still open.
  Mix_HaltChannel(-1);
  for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunkFor(const AudioClip& clip) {
  Chunk& c = chunks_[&clip];
  // A clip made anew at a freed one's address is told apart by its name and length.
  if (c.chunk && c.name == clip.name && c.samples == clip.frameCount()) return c.chunk;
  // Reached with a chunk only when the address now holds a different clip.
  if (c.chunk) Mix_FreeChunk(c.chunk);
  ClipData data{clip.name, clip.sampleRate, clip.pcm()};
  std::vector<uint8_t> wav = toWav(data);
  // The mixer decodes into its own buffer and the 1 closes the reader, so wav may go at return. A
  // failed load stores null, and the next play tries again.
  c = {Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1), clip.name,
       clip.frameCount()};
  return c.chunk;
}

void MixerAudio::grow() {
  int want = std::min(static_cast<int>(channels_.size()) * 2, kMaxChannels);
  channels_.resize(Mix_AllocateChannels(want));
}

int MixerAudio::play(const AudioClip& clip, float volume, bool loop) {
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return -1;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  // With all channels busy the pool doubles, say 64 to 128, and the play is retried once.
  if (channel < 0 && static_cast<int>(channels_.size()) < kMaxChannels) {
    grow();
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  if (channel < 0 || channel >= static_cast<int>(channels_.size())) return -1;
  // A mixer channel keeps its last volume, so each play sets it anew.
  Mix_Volume(channel, static_cast<int>(clampf(volume, 0, 1) * MIX_MAX_VOLUME));
  nextSerial_ = (nextSerial_ + 1) % kSerials;
  // Serial 3 on channel 5 gives 3 * 1024 + 5 = 3077, and 3077 % 1024 gives back 5. The largest id
  // is 2^30 - 1, which fits an int.
  int id = nextSerial_ * kMaxChannels + channel;
  channels_[channel] = {&clip, id};
  return id;
}

int MixerAudio::channelOf(int playId) const {
  if (playId < 0) return -1;
  int channel = playId % kMaxChannels;
  if (channel >= static_cast<int>(channels_.size())) return -1;
  // A stopped or reused channel holds another id, so the old one yields -1.
  return channels_[channel].playId == playId ? channel : -1;
}

void MixerAudio::setVolume(int playId, float volume) {
  int channel = channelOf(playId);
  if (channel >= 0) Mix_Volume(channel, static_cast<int>(clampf(volume, 0, 1) * MIX_MAX_VOLUME));
}

void MixerAudio::stop(int playId) {
  int channel = channelOf(playId);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channels_[channel] = {};
}

bool MixerAudio::isPlaying(int playId, const AudioClip* clip) const {
  int channel = channelOf(playId);
  if (channel < 0 || (clip && channels_[channel].clip != clip)) return false;
  return Mix_Playing(channel) != 0;
}

// SDL_mixer scales every channel by its master volume, what plays now included.
void MixerAudio::setMasterVolume(float volume) {
  // The base class clamps to 0..1, and the clamped value is what goes to the mixer.
  AudioBackend::setMasterVolume(volume);
  Mix_MasterVolume(static_cast<int>(masterVolume() * MIX_MAX_VOLUME));
}

}  // namespace host
