#include "host/net/WebPicture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <atomic>
#include <thread>
#include <vector>

#include "host/core/Assets.h"
#include "host/net/Web.h"
#include "host/render/SpriteRaster.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define STICKBOX_DECODE_AT_ONCE 1
#endif

namespace host {

// Shared with the decoding thread, which may outlive the routine that waits for it.
struct PictureDecode::Work {
  std::vector<unsigned char> bytes;
  std::string error;
  SDL_Surface* surface = nullptr;
  std::atomic<bool> done{false};

  void run() {
    surface = decodePicture(bytes, error);
    done.store(true, std::memory_order_release);
  }
  ~Work() {
    if (surface) SDL_FreeSurface(surface);
  }
};

PictureDecode::PictureDecode(const WebRequest& request) : work_(std::make_shared<Work>()) {
  if (!request.done() || !request.error().empty()) {
    work_->error = request.done() ? request.error() : "the picture has not arrived";
    work_->done = true;
    return;
  }
  work_->bytes = request.bytes();
  // The picture library sets itself up on first use: once, here, not on two threads at once.
  static const int ready = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  (void)ready;
#if STICKBOX_DECODE_AT_ONCE
  work_->run();
#else
  std::thread([work = work_] { work->run(); }).detach();
#endif
}

PictureDecode::~PictureDecode() = default;

bool PictureDecode::done() const { return work_->done.load(std::memory_order_acquire); }

const Sprite* pictureFromDecode(Assets& assets, PictureDecode& decode, const std::string& name,
                                std::string& error) {
  PictureDecode::Work& work = *decode.work_;
  if (!decode.done()) {
    error = "the picture is still being decoded";
    return nullptr;
  }
  if (!work.surface) {
    error = work.error;
    return nullptr;
  }
  Sprite s;
  // A sprite already under that name may still be on show somewhere: never replace it.
  s.name = name;
  for (int n = 2; assets.sprite(s.name); ++n) s.name = name + "#" + std::to_string(n);
  s.encoded = std::move(work.bytes);
  s.pixelWidth = work.surface->w;
  s.pixelHeight = work.surface->h;
  s.size = {work.surface->w / 100.0f, work.surface->h / 100.0f};
  s.pivot = {0, 0};
  const Sprite* sprite = assets.addSprite(std::move(s));
  keepDecoded(*sprite, work.surface);
  work.surface = nullptr;
  return sprite;
}

}  // namespace host
