#pragma once
#include <functional>
#include <memory>
#include <string>

#include "host/core/Ref.h"
#include "host/core/Routine.h"

namespace host {
class Behaviour;
class Image;
class Object;
class WebRequest;
class World;
}  // namespace host

/// What both house-ad loaders share: fetching the feed and putting a fetched picture on show.
class HouseAdPicture {
 public:
  /// The parts of the scene a loader shows its picture with.
  struct Frame {
    host::Ref<host::Image> imageToDisplay;
    host::Ref<host::Object> text;   ///< its label is switched on with the picture
    host::Ref<host::Object> okvir;  ///< the frame, made active with the picture
  };

  /// The feed or picture address a loader uses on this platform: the iOS one on iOS.
  static std::string feedAddress(host::World& world, const std::string& others,
                                 const std::string& ios);
  /// Starts a GET of a feed document.
  static std::shared_ptr<host::WebRequest> requestFeed(host::World& world, const std::string& url,
                                                       bool withUserAgent);
  /// A routine for `loader`: fetches the picture at `link` and, when it arrives whole and
  /// decodes, shows it in `frame` and then calls `shown`. Any failure leaves everything as it was.
  static host::Routine fetchAndShow(host::Behaviour& loader, std::string link, Frame frame,
                                    std::function<void()> shown);
  /// Whether a slot's target link is the game's own store page. Off the phones the game has
  /// none (an empty link), and no slot is this game, not even one with an empty link.
  static bool isOwnGame(host::World& world, const std::string& link);

  /// The User-Agent the five-slot loader sends, written exactly so.
  static constexpr const char* kUserAgent =
      "Mozilla / 5.0(Windows NT 10.0; WOW64) AppleWebKit / 537.36(KHTML, like Gecko) Chrome / "
      "55.0.2883.87 Safari / 537.36";
};
