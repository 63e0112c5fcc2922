// The house ad and the simulated banner at the window sizes players bring: neither runs into
// another control, whichever way the inventory panel stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/LoadCustomAd.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "ads/SimulatedAds.h"
#include "host/ui/Text.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScreenRects.h"

namespace {

using game_test::GameWorld;
using game_test::overlap;

struct Placed {
  std::string name;
  host::Object* top;  ///< the control's topmost ancestor below the canvas
  host::ScreenRect rect;
};

host::Object* topOf(host::Object& o) {
  host::Object* top = &o;
  while (top->parent() && top->parent()->parent()) top = top->parent();
  return top;
}

// Every drawn or tappable control, with the house ad's pieces shown as they are once it arrives.
std::vector<Placed> shown(GameWorld& g) {
  std::vector<Placed> out;
  g.world.ui().forEachControl([&](host::Object& o, const host::ScreenRect& r, float) {
    auto* img = o.get<host::Image>();
    auto* text = o.get<host::Text>();
    if ((img && img->enabled) || (text && text->enabled) || o.get<host::Button>())
      out.push_back({o.name(), topOf(o), r});
  });
  return out;
}

bool ours(const std::string& name) { return name.rfind("houseAd", 0) == 0 || name == "adBanner"; }

struct Size {
  int w, h;
};

class AdsLayout : public ::testing::TestWithParam<Size> {};

TEST_P(AdsLayout, HouseAdAndBannerKeepClearOfEveryOtherControl) {
  Size size = GetParam();
  for (const char* state : {"pageOne", "pageTwo", "closed"}) {
    SCOPED_TRACE(state);
    host::World* w = nullptr;
    GameWorld g(1, {host::Platform::android, nullptr, nullptr});
    w = &g.world;
    host::SimulatedAds ads(*w);
    w->setAds(&ads);
    w->screenWidth = size.w;
    w->screenHeight = size.h;
    g.frames(2);
    if (std::string(state) == "pageTwo") g.clickControl("page2");
    if (std::string(state) == "closed") g.clickControl("inventoryToggle");
    g.board().orthSize = 9;  // below the banner line: the banner shows once loaded
    g.board().zoomOut = true;
    g.seconds(3);
    g.find("houseAd")->get<host::Image>()->enabled = true;
    g.find("houseAdCaption")->get<host::Text>()->enabled = true;
    g.find("houseAdFrame")->setActive(true);
    std::vector<Placed> controls = shown(g);
    int checked = 0;
    for (const Placed& a : controls) {
      if (!ours(a.name)) continue;
      ++checked;
      for (const Placed& b : controls) {
        if (ours(b.name) || a.top == b.top) continue;
        EXPECT_FALSE(overlap(a.rect, b.rect)) << a.name << " runs into " << b.name;
      }
    }
    EXPECT_EQ(checked, 4) << "picture, caption, frame and banner";
    w->setAds(nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, AdsLayout,
                         ::testing::Values(Size{1280, 720}, Size{2340, 1080}, Size{800, 600},
                                           Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<Size>& i) {
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
