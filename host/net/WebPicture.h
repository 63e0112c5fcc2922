#pragma once
#include <memory>
#include <string>

namespace host {

class Assets;
class WebRequest;
struct Sprite;

/// A picture decoded from the body of a finished picture request, once, away from the frame
/// loop where the build has threads (at once where it has none): a 2048 × 2048 picture takes
/// tens of milliseconds. Wait for done(), then make the sprite with pictureFromDecode().
class PictureDecode {
 public:
  explicit PictureDecode(const WebRequest& request);
  ~PictureDecode();
  PictureDecode(const PictureDecode&) = delete;
  PictureDecode& operator=(const PictureDecode&) = delete;

  bool done() const;

 private:
  struct Work;
  std::shared_ptr<Work> work_;
  friend const Sprite* pictureFromDecode(Assets& assets, PictureDecode& decode,
                                         const std::string& name, std::string& error);
};

/// The decoded picture as a new sprite kept by `assets` under `name` (or a numbered variant of
/// it when that is taken): the whole picture, its pivot at the bottom-left corner, 100 pixels to
/// a world unit, handed to the sprite cache as it is. Null, with the reason in `error`, when the
/// request failed or its body is not a picture the game takes. Frame-loop thread, once done().
const Sprite* pictureFromDecode(Assets& assets, PictureDecode& decode, const std::string& name,
                                std::string& error);

}  // namespace host
