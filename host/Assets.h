#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/Vec.h"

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
  mutable void* texture = nullptr;  ///< owned by the renderer
};

/// A sound clip: 16-bit mono PCM.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<int16_t> samples;
  float length() const { return sampleRate > 0 ? float(samples.size()) / sampleRate : 0; }
  mutable void* chunk = nullptr;  ///< owned by the audio backend
};

/// How a line or sprite is drawn. Lines use its colour unless they carry their own.
struct Material {
  std::string name;
  Color color;
};

/// Owns the pictures, clips and materials by name; outlives the world that uses them.
class Assets {
 public:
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
  std::map<std::string, std::unique_ptr<AudioClip>>& clips() { return clips_; }

 private:
  std::map<std::string, std::unique_ptr<Sprite>> sprites_;
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
  std::map<std::string, std::unique_ptr<Material>> materials_;
};

}  // namespace host
