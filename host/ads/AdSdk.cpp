/*
 * Stands in for both ad networks where a run has none: loads do nothing, readiness is false and
 * showing has no effect. The factories still return real objects, so a caller can use an ad
 * without testing for null.
 */
#include "host/ads/AdSdk.h"

namespace host {

namespace {

class NoInterstitial : public InterstitialAd {
 public:
  void loadAd(const AdRequest&) override {}
  bool isLoaded() const override { return false; }
  void show() override {}
};

class NoBanner : public BannerAd {
 public:
  void loadAd(const AdRequest&) override {}
  void hide() override {}
  void show() override {}
};

class NoPrimary : public PrimaryAdSdk {
 public:
  std::unique_ptr<InterstitialAd> createInterstitial(const std::string&) override {
    return std::make_unique<NoInterstitial>();
  }
  std::unique_ptr<BannerAd> createBanner(const std::string&, AdSize, AdPosition) override {
    return std::make_unique<NoBanner>();
  }
};

class NoSecond : public SecondAdSdk {
 public:
  void setSdkKey(const std::string&) override {}
  void setUserId(const std::string&) override {}
  // Nothing here calls onSdkInitialized, so work hung on that event does not start.
  void initializeSdk() override {}
  void loadInterstitial(const std::string&) override {}
  bool isInterstitialReady(const std::string&) const override { return false; }
  void showInterstitial(const std::string&) override {}
};

}  // namespace

PrimaryAdSdk& NoAds::primary() {
  // Built on the first call and kept until the program ends, so the reference outlives any NoAds.
  static NoPrimary none;
  return none;
}

SecondAdSdk& NoAds::second() {
  static NoSecond none;
  return none;
}

}  // namespace host
