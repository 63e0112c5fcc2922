#pragma once
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace host {

/// Where labels and the debug overlay take their letters from (the browser build packs a copy
/// trimmed to the characters the game shows).
#ifdef STICKBOX_FONT_PATH
constexpr const char* kFontPath = STICKBOX_FONT_PATH;
#else
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
#endif

/// White text rendered into textures for one SDL_Renderer (tinted when drawn), with the fonts
/// opened per pixel size.
class TextCache {
 public:
  struct Label {
    SDL_Texture* texture = nullptr;  ///< owned by the cache; null when nothing can be drawn
    int width = 0, height = 0;
  };

  explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// Text at a pixel size, wrapped at wrapWidth pixels (0: only at line breaks), lines aligned
  /// 0 left, 1 centre, 2 right. Valid until the next call.
  Label get(const std::string& text, int pixelSize, int wrapWidth, int align);
  void clear();

 private:
  TTF_Font* font(int pixelSize);
  using Key = std::tuple<std::string, int, int, int>;
  SDL_Renderer* renderer_;
  std::map<int, TTF_Font*> fonts_;
  std::map<Key, Label> labels_;
  bool fontMissingReported_ = false;
};

}  // namespace host
