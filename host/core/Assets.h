#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/core/Vec.h"

namespace host {

/// A picture: an SVG file (or decoded image) with a size in world units and a pivot (0..1 from
/// the bottom-left). The renderer makes its texture on first use.
struct Sprite {
  std::string name;
  std::string path;  ///< SVG file, empty for pictures made from memory
  Vec2 size{1, 1};   ///< world units
  Vec2 pivot{0.5f, 0.5f};
  std::vector<unsigned char> encoded;  ///< PNG/JPEG bytes of a downloaded picture
  int pixelWidth = 0, pixelHeight = 0;
  /// Pictures that name the same atlas are drawn from one texture, packed when the renderer
  /// first draws; empty: a texture of its own.
  std::string atlas;
  mutable void* texture = nullptr;  ///< owned by the renderer
};

/// A sound clip: 16-bit mono PCM, given whole or made on first use.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<int16_t> samples;   ///< the PCM of a clip given whole; read it through pcm()
  mutable void* chunk = nullptr;  ///< owned by the audio backend

  /// The clip is `frames` samples long, made by `make` when first played (or beforehand, see
  /// Assets::prepareClipsInBackground()); until then it costs nothing.
  void makeOnFirstUse(size_t frames, std::function<std::vector<int16_t>()> make);
  /// The PCM, made now if it has not been yet. Safe from any thread; valid while the clip is.
  const std::vector<int16_t>& pcm() const;
  size_t frameCount() const { return pending_ ? pending_->frames : samples.size(); }
  float length() const { return sampleRate > 0 ? float(frameCount()) / sampleRate : 0; }
  bool made() const;

 private:
  struct Pending {
    size_t frames = 0;
    std::function<std::vector<int16_t>()> make;
    std::once_flag once;
    std::atomic<bool> done{false};
    std::vector<int16_t> pcm;
  };
  std::shared_ptr<Pending> pending_;
};

/// How a line or sprite is drawn. Lines use its colour unless they carry their own.
struct Material {
  std::string name;
  Color color;
};

/// Owns the pictures, clips and materials by name; outlives the world that uses them.
class Assets {
 public:
  Assets() = default;
  Assets(const Assets&) = delete;
  Assets& operator=(const Assets&) = delete;
  ~Assets();
  Sprite* addSprite(Sprite s);
  AudioClip* addClip(AudioClip c);
  Material* addMaterial(Material m);
  const Sprite* sprite(const std::string& name) const;
  const AudioClip* clip(const std::string& name) const;
  const Material* material(const std::string& name) const;
  /// Loads every SVG of a folder, named after the file without ".svg", sized by its viewBox
  /// (100 user units = 1 world unit). Returns how many were loaded.
  int loadSvgFolder(const std::string& folder);
  /// Reads width and height from an SVG viewBox; false when there is none.
  static bool svgSize(const std::string& text, Vec2& size);

  std::map<std::string, std::unique_ptr<Sprite>>& sprites() { return sprites_; }
  const std::map<std::string, std::unique_ptr<Sprite>>& sprites() const { return sprites_; }
  std::map<std::string, std::unique_ptr<AudioClip>>& clips() { return clips_; }
  /// Makes every clip still to be made on a thread of its own, so that none is made on the
  /// frame thread when first played. Clips added later are made on first use.
  void prepareClipsInBackground();

 private:
  std::map<std::string, std::unique_ptr<Sprite>> sprites_;
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
  std::map<std::string, std::unique_ptr<Material>> materials_;
  std::thread preparing_;
};

}  // namespace host
