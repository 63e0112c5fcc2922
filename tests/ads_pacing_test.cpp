// Interstitial pacing, the gate, the delayed show, the fallback network and the banner rule,
// played through the real scene with a recording ad network.
#include <gtest/gtest.h>

#include <sstream>

#include "ads/AppLovin.h"
#include "ads/admob.h"
#include "app/script/ScriptDriver.h"
#include "controls/cameraButton.h"
#include "tests/support/RecordingAds.h"
#include "tests/support/GameFixture.h"

namespace {

using game_test::GameWorld;
using host::Platform;

// The id the tests expect in the second network's readiness, show and load calls.
const char* kSecondUnit = "0123456789abcdef";

class AdGame {
 public:
  // The one frame lets the scene start, so the set-up calls are already recorded when a test
  // begins. Tests that care only about later calls take a mark first.
  explicit AdGame(Platform p = Platform::android) : g(1, {p, &ads, nullptr}) { g.frames(1); }

  display& board() { return g.board(); }
  admob& primary() { return *admob::find(g.world); }
  AppLovin& second() { return *AppLovin::find(g.world); }
  cameraButton& toggle() { return *g.find("inventoryToggle")->get<cameraButton>(); }
  /// Makes an interstitial due without waiting 50 s.
  void due() { board().adReady = true; }
  /// Calls made since the mark.
  std::vector<std::string> since(size_t mark) {
    // The mark is an earlier calls.size(). If nothing was called in between, the result is empty.
    return {ads.calls.begin() + static_cast<long>(mark), ads.calls.end()};
  }

  // Must stay declared before g: members are built in this order and destroyed in reverse, so the
  // network g points to outlives it.
  game_test::RecordingAds ads;
  GameWorld g;
};

TEST(AdSetUp, EachPlatformAsksItsOwnUnits) {
  host::Settings settings =
      host::Settings::load(scene::defaultSettingsPath());
  AdGame android(Platform::android);
  // The whole list is compared, so an extra, missing or reordered call fails too. The primary
  // network is set up first, then the second.
  std::vector<std::string> expected = {
      "primary.createInterstitial " + settings.get("androidInterstitialUnit"),
      "interstitial.load",
      "primary.createBanner " + settings.get("androidBannerUnit") + " 320x50 bottom",
      "banner.load",
      "second.setSdkKey",
      "second.setUserId USER_ID",
      "second.initialize",
      "second.load " + settings.get("secondAndroidInterstitialUnit"),
      "banner.hide"};  // the camera starts above the banner line
  EXPECT_EQ(android.ads.calls, expected);
  EXPECT_EQ(android.ads.sdkKey, settings.get("secondSdkKey"));

  AdGame ios(Platform::ios);
  EXPECT_EQ(ios.ads.count("primary.createInterstitial " + settings.get("iosInterstitialUnit")), 1);
  // Matched by prefix because the size and position follow the unit in the recorded text.
  EXPECT_EQ(ios.ads.countPrefix("primary.createBanner " + settings.get("iosBannerUnit")), 1);
  EXPECT_EQ(ios.ads.count("second.load "), 1) << "the iOS unit is the empty text, used as it is";

  // Elsewhere the second network still gets its settings, but nothing is created or loaded.
  for (Platform p : {Platform::desktop, Platform::editor}) {
    AdGame other(p);
    EXPECT_EQ(other.ads.calls,
              (std::vector<std::string>{"second.setSdkKey", "second.setUserId USER_ID",
                                        "second.initialize"}))
        << host::platformName(p);
    EXPECT_EQ(other.primary().interstitial, nullptr);
    EXPECT_EQ(other.primary().bannerView, nullptr);
  }
}

TEST(AdSetUp, TheSdkKeyIsNeverPrinted) {
  AdGame game;
  std::ostringstream out, err;
  // Dumps the camera by name and then everything, so both forms of the command are searched for
  // the key.
  app::runScriptText(game.g.world, "dump \"Main Camera\"\ndump\n", out, err);
  // std::string::find reports an empty text at position 0, so an empty key would make the searches
  // below fail for the wrong reason.
  ASSERT_FALSE(game.ads.sdkKey.empty());
  EXPECT_EQ(out.str().find(game.ads.sdkKey), std::string::npos);
  EXPECT_EQ(err.str().find(game.ads.sdkKey), std::string::npos);
}

TEST(AdPacing, DueAfterFiftySecondsOfGameTimeAndRestingWhileDue) {
  AdGame game;
  // Starts at 1 for the frame AdGame has already run. The cap of 4000 frames, about 67 s at 60 a
  // second, ends the loop if the ad never comes due.
  int frames = 1;
  while (!game.board().adReady && frames < 4000) {
    game.g.frames(1);
    ++frames;
  }
  // The count passes 50 in one frame; the next frame, which begins at or above 50, makes it due.
  EXPECT_NEAR(frames * game_test::kFrame, 50 + game_test::kFrame, 2 * game_test::kFrame);
  EXPECT_EQ(game.board().adTimer, 0);
  game.g.seconds(60);
  EXPECT_TRUE(game.board().adReady) << "due until a press clears it";
  EXPECT_EQ(game.board().adTimer, 0) << "the count rests while due";
  // Needed for the press to count: the gate clears adReady only when an ad is loaded.
  game.ads.interstitialLoaded = true;
  game.toggle().callShowInit();
  game.g.seconds(10);
  EXPECT_FALSE(game.board().adReady);
  EXPECT_NEAR(game.board().adTimer, 10, 0.1f) << "counting again from 0";
}

// The fields due and loaded are the input; arms and asksNetwork are what the press must then do.
struct GateCase {
  const char* name;
  Platform platform;
  bool due;
  bool loaded;
  bool arms;
  bool asksNetwork;
};

class AdGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(AdGate, ArmsTheShowOnlyWhenDueAndLoaded) {
  const GateCase& c = GetParam();
  AdGame game(c.platform);
  game.board().adReady = c.due;
  game.ads.interstitialLoaded = c.loaded;
  size_t mark = game.ads.calls.size();
  game.toggle().callShowInit();
  EXPECT_EQ(game.board().timerForAdShowing, c.arms);
  // Only arming uses up the due ad. In the DueNotLoaded case it stays due, so a later press can
  // try again.
  EXPECT_EQ(game.board().adReady, c.due && !c.arms);
  // The network is asked only when an ad is due and the platform has ads; otherwise the gate stops
  // before the call.
  EXPECT_EQ(game.ads.count("interstitial.isLoaded"), c.asksNetwork ? 1 : 0);
  if (!c.arms) {
    game.g.seconds(1);
    EXPECT_EQ(game.since(mark).size(), size_t(c.asksNetwork ? 1 : 0)) << "nothing else happens";
    return;
  }
  // Lowered by hand so that a second arming would be visible. The first press has cleared adReady,
  // so the flag must stay down.
  game.board().timerForAdShowing = false;
  game.toggle().callShowInit();
  EXPECT_FALSE(game.board().timerForAdShowing) << "a second press finds nothing due";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdGate,
    ::testing::Values(GateCase{"NotDue", Platform::android, false, true, false, false},
                      GateCase{"DueNotLoaded", Platform::android, true, false, false, true},
                      GateCase{"DueAndLoaded", Platform::android, true, true, true, true},
                      GateCase{"DueAndLoadedOnIos", Platform::ios, true, true, true, true},
                      GateCase{"Editor", Platform::editor, true, true, false, false}),
    [](const ::testing::TestParamInfo<GateCase>& i) { return std::string(i.param.name); });

TEST(AdShow, InventoryButtonsRunTheGate) {
  for (const char* control : {"inventoryToggle", "page1", "page2", "page3", "things"}) {
    AdGame game;
    game.due();
    game.ads.interstitialLoaded = true;
    // Goes through a real click, not callShowInit, so it also proves that each control is wired to
    // the gate.
    game.g.clickControl(control);
    EXPECT_FALSE(game.board().adReady) << control;
    game.g.frames(6);
    EXPECT_EQ(game.ads.count("interstitial.show"), 1) << control << ": shown a little later";
  }
}

TEST(AdShow, PrimaryShowAfterATenthAndTwoLoadRequests) {
  AdGame game;
  game.due();
  game.ads.interstitialLoaded = true;
  game.toggle().callShowInit();
  // Taken after the gate has asked, so the isLoaded at the head of the list below is the show's
  // own second check.
  size_t mark = game.ads.calls.size();
  game.g.frames(6);  // 0.1 s: not yet, the delay must be passed
  EXPECT_EQ(game.ads.count("interstitial.show"), 0);
  game.g.frames(1);
  EXPECT_EQ(game.since(mark), (std::vector<std::string>{"interstitial.isLoaded",
                                                        "interstitial.show", "interstitial.load"}));
  // The show sends one load request at once and also starts this timer for another.
  EXPECT_TRUE(game.primary().loadGo);
  EXPECT_FALSE(game.board().timerForAdShowing);
  EXPECT_EQ(game.board().adTimerForShowing, 0);
  game.g.seconds(1.9f);
  // The checks at about 1.9 and 2.1 s stand either side of the 2 s reload.
  EXPECT_EQ(game.ads.count("interstitial.load"), 2) << "the set-up's and the one after the show";
  game.g.seconds(0.2f);
  EXPECT_EQ(game.ads.count("interstitial.load"), 3) << "the reload timer's, past 2 s";
  EXPECT_FALSE(game.primary().loadGo);
  EXPECT_EQ(game.ads.countPrefix("second.show"), 0);
}

TEST(AdShow, FallsBackToTheSecondNetworkThenNothing) {
  AdGame game;
  // Only the second network is ready; the primary is still asked first and turns the show down.
  game.ads.secondReady = true;
  game.board().showAd();  // without the gate, and with nothing due
  size_t mark = game.ads.calls.size();
  // Seven frames, one more than the 0.1 s delay that has to be passed.
  game.g.frames(7);
  EXPECT_EQ(game.since(mark),
            (std::vector<std::string>{
                "interstitial.isLoaded", "second.isReady " + std::string(kSecondUnit),
                "second.show " + std::string(kSecondUnit), "interstitial.load"}));
  // The reload timer starts only for the network that showed the ad, although the primary also
  // gets its usual load request.
  EXPECT_TRUE(game.second().loadGo);
  EXPECT_FALSE(game.primary().loadGo);
  game.g.seconds(2.1f);
  // One load from the set-up and one from the reload timer.
  EXPECT_EQ(game.ads.count("second.load " + std::string(kSecondUnit)), 2);
  EXPECT_FALSE(game.second().loadGo);

  // Neither ready: nothing shown, no timer starts, only the primary's load request follows.
  mark = game.ads.calls.size();
  game.board().showAd();
  // Longer than the 2 s reload, so a timer started by mistake would show up as an extra load.
  game.g.seconds(3);
  EXPECT_EQ(game.since(mark),
            (std::vector<std::string>{"interstitial.isLoaded",
                                      "second.isReady " + std::string(kSecondUnit),
                                      "interstitial.load"}));
  EXPECT_FALSE(game.primary().loadGo);
  EXPECT_FALSE(game.second().loadGo);
}

TEST(AdShow, ShowAdWhilePendingKeepsTheCount) {
  AdGame game;
  game.ads.interstitialLoaded = true;
  game.board().showAd();
  game.g.frames(4);
  float counted = game.board().adTimerForShowing;
  game.board().showAd();
  game.g.frames(1);
  // The count grows by one more frame instead of starting over at the second call.
  EXPECT_NEAR(game.board().adTimerForShowing, counted + game_test::kFrame, 1e-5);
  // 4 + 1 + 2 makes seven frames since the first call, when the show is due. Had the second call
  // restarted the delay, only three would have counted and nothing would be shown yet.
  game.g.frames(2);
  EXPECT_EQ(game.ads.count("interstitial.show"), 1);
}

TEST(Banner, OneCallPerCrossingOfTheLine) {
  AdGame game;
  EXPECT_TRUE(game.board().bannerHiden) << "the camera's bottom starts at -5, above the line";
  EXPECT_EQ(game.ads.count("banner.hide"), 1);
  host::Camera& cam = game.g.camera();
  cam.orthographicSize = 7.6f;  // bottom at -7.6
  // Ten frames, so a rule that called the network in every frame would give ten shows instead of
  // one.
  game.g.frames(10);
  EXPECT_EQ(game.ads.count("banner.show"), 1);
  EXPECT_FALSE(game.board().bannerHiden);
  cam.orthographicSize = 7.53f;  // on the line still shows
  game.g.frames(10);
  EXPECT_EQ(game.ads.count("banner.hide"), 1);
  // Raising the camera by 0.1 puts its bottom at 0.1 - 7.53 = -7.43, above the line. The hide
  // count of 2 includes the one from the set-up.
  cam.object().setLocalPosition({0, 0.1f, -10});
  game.g.frames(10);
  EXPECT_EQ(game.ads.count("banner.hide"), 2);
  EXPECT_EQ(game.ads.count("banner.show"), 1);
}

TEST(Banner, ItemListHidesItAndClosingBringsItBackOnlyBelowTheLine) {
  AdGame game;
  // Puts the camera's bottom at -8, where the camera rule shows the banner.
  game.g.camera().orthographicSize = 8;
  game.g.frames(2);
  ASSERT_FALSE(game.board().bannerHiden);
  size_t mark = game.ads.calls.size();
  game.g.clickControl("things");
  EXPECT_EQ(game.since(mark), (std::vector<std::string>{"banner.hide"}))
      << "hidden even where the camera rule would show it";
  game.g.clickControl("xButton");
  // The first show came from the zoom, the second from closing the list.
  EXPECT_EQ(game.ads.count("banner.show"), 2);

  game.g.camera().orthographicSize = 5;
  game.g.frames(2);
  ASSERT_TRUE(game.board().bannerHiden);
  game.g.clickControl("things");
  // Marked after the list is open, so only what closing it does is checked.
  mark = game.ads.calls.size();
  game.g.clickControl("xButton");
  EXPECT_EQ(game.ads.countPrefix("banner.show"), 2) << "the camera rule keeps it hidden";
  EXPECT_TRUE(game.since(mark).empty());
}

TEST(AdEditor, NothingAtAllInTheEditor) {
  AdGame game(Platform::editor);
  size_t mark = game.ads.calls.size();
  // Both networks have an ad ready, so only the platform can be what keeps them quiet.
  game.ads.interstitialLoaded = game.ads.secondReady = true;
  // Past the 50 s, so an ad is due when the inventory is clicked.
  game.g.seconds(55);
  game.g.clickControl("inventoryToggle");
  game.g.clickControl("things");
  game.g.clickControl("xButton");
  // Asks for a show directly, past the gate, which must still come to nothing here.
  game.board().showAd();
  // A bottom at -9 would bring up the banner on a phone.
  game.g.camera().orthographicSize = 9;
  game.g.seconds(3);
  EXPECT_TRUE(game.since(mark).empty());
  EXPECT_TRUE(game.board().adReady) << "the pacing runs, but nothing ever arms a show";
}

}  // namespace
