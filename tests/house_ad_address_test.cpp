// A build with no feed address (the browser's) asks the network for nothing.
#include <gtest/gtest.h>

#include "ads/LoadCustomAd.h"
#include "ads/loadPicture.h"
#include "host/core/Settings.h"
#include "host/core/World.h"
#include "host/net/Web.h"
#include "host/render/Camera.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/UiRect.h"
#include "scene/Controls.h"

namespace {

// Every request is written down and fails at once.
class RecordingWeb : public host::NullWeb {
 public:
  // The address is noted before the call goes on to NullWeb, so a refused request still counts as
  // one asked for.
  std::shared_ptr<host::WebRequest> get(const std::string& url, std::vector<host::WebHeader> h,
                                        host::WebLimits limits) override {
    asked.push_back(url);
    return NullWeb::get(url, std::move(h), limits);
  }
  std::vector<std::string> asked;
};

// Puts both loaders on the same address, runs ten frames and returns what they asked for. The web
// is declared before the world that points to it, so it is destroyed after it.
std::vector<std::string> requestsWithFeed(const std::string& address) {
  RecordingWeb web;
  host::World world;
  world.setWeb(&web);
  world.app().platform = host::Platform::android;
  world.create("Main Camera")->add<host::Camera>();
  scene::ControlRefs refs;
  refs.canvas = world.create("Canvas");
  refs.canvas->add<host::Canvas>();
  host::Settings settings;
  settings.set("customAdFeedAndroid", address);
  scene::buildHouseAd(world, refs, settings);
  host::Object* o = world.create("housePicture", refs.canvas);
  o->add<host::UiRect>();
  o->add<host::Image>();
  o->add<loadPicture>()->url2 = address;
  for (int i = 0; i < 10; ++i) world.step(1.0f / 60);
  return web.asked;
}

TEST(HouseAdAddress, AnEmptyOneFetchesNothingAGivenOneIsAskedFor) {
  EXPECT_TRUE(requestsWithFeed("").empty());
  // One request from each loader. Since the feed request fails, neither learns of a picture to
  // fetch, so a count above two would mean a loader asking again within the ten frames.
  EXPECT_EQ(requestsWithFeed("http://127.0.0.1:9/feed.txt").size(), 2u) << "both loaders ask";
}

}  // namespace
