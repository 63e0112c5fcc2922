// Linked by phone builds (stickbox_phone_ads): the primary network's SDK behind PrimaryAdSdk.
// The vendor SDK is reached through the small C bridge below, which the Android (JNI) and iOS
// (Objective-C) projects implement with the SDK itself; each call returns at once and the SDK
// works in its own threads. Readiness is polled, as the ad controllers expect.
#include "host/ads/PhoneAds.h"

extern "C" {
int stickbox_primary_interstitial_create(const char* unitId);
void stickbox_primary_interstitial_load(int handle);
int stickbox_primary_interstitial_is_loaded(int handle);
void stickbox_primary_interstitial_show(int handle);
int stickbox_primary_banner_create(const char* unitId, int width, int height, int atBottom);
void stickbox_primary_banner_load(int handle);
void stickbox_primary_banner_set_visible(int handle, int visible);
}

namespace host {

namespace {

class PhoneInterstitial : public InterstitialAd {
 public:
  explicit PhoneInterstitial(const std::string& unit)
      : handle_(stickbox_primary_interstitial_create(unit.c_str())) {}
  void loadAd(const AdRequest&) override { stickbox_primary_interstitial_load(handle_); }
  bool isLoaded() const override { return stickbox_primary_interstitial_is_loaded(handle_) != 0; }
  void show() override { stickbox_primary_interstitial_show(handle_); }

 private:
  int handle_;
};

class PhoneBanner : public BannerAd {
 public:
  PhoneBanner(const std::string& unit, AdSize size, AdPosition where)
      : handle_(stickbox_primary_banner_create(unit.c_str(), size.width, size.height,
                                               where == AdPosition::bottom)) {}
  void loadAd(const AdRequest&) override { stickbox_primary_banner_load(handle_); }
  void hide() override { stickbox_primary_banner_set_visible(handle_, 0); }
  void show() override { stickbox_primary_banner_set_visible(handle_, 1); }

 private:
  int handle_;
};

class PhonePrimary : public PrimaryAdSdk {
 public:
  std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override {
    return std::make_unique<PhoneInterstitial>(unitId);
  }
  std::unique_ptr<BannerAd> createBanner(const std::string& unitId, AdSize size,
                                         AdPosition position) override {
    return std::make_unique<PhoneBanner>(unitId, size, position);
  }
};

}  // namespace

std::unique_ptr<PrimaryAdSdk> makePhonePrimaryAds() { return std::make_unique<PhonePrimary>(); }

}  // namespace host
