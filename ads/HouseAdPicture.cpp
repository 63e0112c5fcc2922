/*
 * Holds the steps that both house-ad loaders go through: choose an address, request the feed, test
 * a link against the game's own, then fetch and show a picture. fetchAndShow is a routine that
 * waits twice, once for the download and once for the decoding, and touches the scene only when a
 * picture has come out of both.
 */
#include "ads/HouseAdPicture.h"

#include "director/display.h"
#include "host/core/Behaviour.h"
#include "host/core/World.h"
#include "host/net/Web.h"
#include "host/net/WebPicture.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

std::string HouseAdPicture::feedAddress(host::World& world, const std::string& others,
                                        const std::string& ios) {
  return world.app().platform == host::Platform::ios ? ios : others;
}

std::shared_ptr<host::WebRequest> HouseAdPicture::requestFeed(host::World& world,
                                                              const std::string& url,
                                                              bool withUserAgent) {
  std::vector<host::WebHeader> headers;
  if (withUserAgent) headers.push_back({"User-Agent", kUserAgent});
  return world.web().get(url, std::move(headers), host::WebLimits::text());
}

bool HouseAdPicture::isOwnGame(host::World& world, const std::string& link) {
  display* d = display::find(world);
  return d && !d->globalGame.empty() && link == d->globalGame;
}

// link, frame and shown are taken by value because the routine needs them after its waits, when
// the caller's own variables may be gone.
host::Routine HouseAdPicture::fetchAndShow(host::Behaviour& loader, std::string link, Frame frame,
                                           std::function<void()> shown) {
  host::World& world = loader.world();
  std::shared_ptr<host::WebRequest> request = world.web().get(link, {}, host::WebLimits::picture());
  co_await host::until(*request);
  auto decode = std::make_shared<host::PictureDecode>(*request);
  request.reset();
  co_await host::until(*decode);
  std::string error;
  std::string name = "houseAd:" + loader.object().name();
  const host::Sprite* picture = host::pictureFromDecode(world.assets(), *decode, name, error);
  if (!picture) co_return;
  if (host::Image* image = frame.imageToDisplay.get()) image->sprite = picture;
  // shown runs before the caption, image and frame are switched on, so the loader's click state is
  // already set when they appear.
  if (shown) shown();
  if (host::Object* caption = frame.text.get())
    if (host::Text* label = caption->get<host::Text>()) label->enabled = true;
  if (host::Image* own = loader.object().get<host::Image>()) own->enabled = true;
  if (host::Object* okvir = frame.okvir.get()) okvir->setActive(true);
}
