// The phone ads reach the networks through the C bridge of the phone projects: here a stub that
// records each call, so the bridge code is built and checked on every test run.
#include <gtest/gtest.h>

#include "host/ads/PhoneAds.h"
#include "tests/support/PhoneAdsBridge.h"

namespace {

using game_test::phoneBridgeCalls;

// The stub keeps its call list and ready flag outside the fixture, so without this reset one
// test's calls would show up in the next one's expected list.
class PhoneAdsTest : public ::testing::Test {
 protected:
  void SetUp() override { game_test::resetPhoneBridge(); }
};

TEST_F(PhoneAdsTest, PrimaryNetworkInterstitialAndBannerGoThroughTheBridge) {
  host::PhoneAds ads;
  auto interstitial = ads.primary().createInterstitial("unit-a");
  interstitial->loadAd({});
  // Loading alone does not make the ad ready; the answer follows the stub's flag, which is still
  // off here.
  EXPECT_FALSE(interstitial->isLoaded());
  game_test::phoneBridgeReady = true;
  EXPECT_TRUE(interstitial->isLoaded());
  interstitial->show();
  auto banner = ads.primary().createBanner("unit-b", host::AdSize::banner(), host::AdPosition::top);
  banner->loadAd({});
  banner->show();
  banner->hide();
  // The whole list is compared, so order counts and an extra call fails too. The interstitial is 1
  // and the banner 2: one numbering runs across both kinds. Readiness queries leave no entry.
  std::vector<std::string> expected = {"primary interstitial unit-a",
                                       "primary load 1",
                                       "primary show 1",
                                       "primary banner unit-b 320x50 top",
                                       "banner load 2",
                                       "banner 2 shown",
                                       "banner 2 hidden"};
  EXPECT_EQ(phoneBridgeCalls(), expected);
}

TEST_F(PhoneAdsTest, SecondNetworkInitialisesAndShowsThroughTheBridge) {
  host::PhoneAds ads;
  bool initialised = false;
  // Set before initialising, because the flag is checked straight after that call with no waiting
  // in between.
  ads.second().onSdkInitialized = [&] { initialised = true; };
  ads.second().setSdkKey("secret");
  ads.second().setUserId("player");
  ads.second().initializeSdk();
  EXPECT_TRUE(initialised);
  ads.second().loadInterstitial("unit-c");
  EXPECT_FALSE(ads.second().isInterstitialReady("unit-c"));
  game_test::phoneBridgeReady = true;
  EXPECT_TRUE(ads.second().isInterstitialReady("unit-c"));
  ads.second().showInterstitial("unit-c");
  // The key's entry carries no value, unlike those for the user and the ad unit.
  std::vector<std::string> expected = {"second key", "second user player", "second initialize",
                                       "second load unit-c", "second show unit-c"};
  EXPECT_EQ(phoneBridgeCalls(), expected);
}

}  // namespace
