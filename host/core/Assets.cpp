/*
 * Stores sprites, clips and materials in maps by name and hands out plain pointers to them. A clip
 * may hold a maker instead of samples; the first pcm() call, from a player or from the background
 * thread, runs it, and both share the result through one Pending. The destructor joins that thread
 * before the maps are destroyed.
 */
#include "host/core/Assets.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace host {

Sprite* Assets::addSprite(Sprite s) {
  // The slot is looked up before the move empties the name. Adding a name again destroys the
  // earlier sprite, so pointers to it dangle.
  auto& slot = sprites_[s.name];
  slot = std::make_unique<Sprite>(std::move(s));
  return slot.get();
}

void AudioClip::makeOnFirstUse(size_t frames, std::function<std::vector<int16_t>()> make) {
  samples.clear();
  pending_ = std::make_shared<Pending>();
  pending_->frames = frames;
  pending_->make = std::move(make);
}

const std::vector<int16_t>& AudioClip::pcm() const {
  if (!pending_) return samples;
  // A second caller blocks here until the first has finished. Copies of the clip share pending_,
  // so they share the PCM too.
  std::call_once(pending_->once, [p = pending_.get()] {
    p->pcm = p->make();
    // A short result is padded with zero samples and a long one cut, matching what frameCount()
    // reported beforehand.
    p->pcm.resize(p->frames);  // exactly as long as it said it would be
    p->done = true;
  });
  return pending_->pcm;
}

bool AudioClip::made() const { return !pending_ || pending_->done; }

Assets::~Assets() {
  if (preparing_.joinable()) preparing_.join();
}

void Assets::prepareClipsInBackground() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A browser build has no threads: each clip is made when it is first played.
#else
  if (preparing_.joinable()) return;
  // Collected on the calling thread, so the worker never walks clips_ while addClip() may change
  // it.
  std::vector<const AudioClip*> waiting;
  for (auto& [name, clip] : clips_)
    if (!clip->made()) waiting.push_back(clip.get());
  // The clips stay where they are: the map owns them by pointer, and the thread is joined
  // before the map goes.
  preparing_ = std::thread([waiting = std::move(waiting)] {
    for (const AudioClip* clip : waiting) clip->pcm();
  });
#endif
}

AudioClip* Assets::addClip(AudioClip c) {
  auto& slot = clips_[c.name];
  slot = std::make_unique<AudioClip>(std::move(c));
  return slot.get();
}

Material* Assets::addMaterial(Material m) {
  auto& slot = materials_[m.name];
  slot = std::make_unique<Material>(std::move(m));
  return slot.get();
}

const Sprite* Assets::sprite(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second.get();
}

const AudioClip* Assets::clip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second.get();
}

const Material* Assets::material(const std::string& name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second.get();
}

bool Assets::svgSize(const std::string& text, Vec2& size) {
  static const std::regex viewBox(
      R"re(viewBox\s*=\s*"\s*[-\d.]+[\s,]+[-\d.]+[\s,]+([\d.]+)[\s,]+([\d.]+)\s*")re");
  std::smatch m;
  if (!std::regex_search(text, m, viewBox)) return false;
  // For viewBox="0 0 200 50" the size becomes 2 by 0.5 world units; the first two numbers are
  // skipped.
  size = {std::stof(m[1]) / 100.0f, std::stof(m[2]) / 100.0f};
  return size.x > 0 && size.y > 0;
}

int Assets::loadSvgFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  int loaded = 0;
  // With ec, a folder that cannot be opened gives an empty range and the result is 0.
  for (auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".svg") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    Sprite s;
    s.name = entry.path().stem().string();
    s.path = entry.path().string();
    // An unreadable file yields empty text, so it is skipped here as well.
    if (!svgSize(text.str(), s.size)) continue;
    addSprite(std::move(s));
    ++loaded;
  }
  return loaded;
}

}  // namespace host
