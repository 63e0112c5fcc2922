// Linked by phone builds (stickbox_phone_ads): the second network's SDK behind SecondAdSdk,
// through a C bridge that the Android (JNI) and iOS (Objective-C) projects implement with the
// SDK. The key is handed straight through and never kept or logged here.
#include "host/ads/PhoneAds.h"

extern "C" {
void stickbox_second_set_sdk_key(const char* key);
void stickbox_second_set_user_id(const char* userId);
/// Calls `done(context)` on the frame-loop thread once the SDK is ready.
void stickbox_second_initialize(void (*done)(void*), void* context);
void stickbox_second_load_interstitial(const char* unitId);
int stickbox_second_interstitial_ready(const char* unitId);
void stickbox_second_show_interstitial(const char* unitId);
}

namespace host {

namespace {

class PhoneSecond : public SecondAdSdk {
 public:
  void setSdkKey(const std::string& key) override { stickbox_second_set_sdk_key(key.c_str()); }
  void setUserId(const std::string& id) override { stickbox_second_set_user_id(id.c_str()); }
  void initializeSdk() override {
    stickbox_second_initialize(
        [](void* self) {
          auto* sdk = static_cast<PhoneSecond*>(self);
          if (sdk->onSdkInitialized) sdk->onSdkInitialized();
        },
        this);
  }
  void loadInterstitial(const std::string& unitId) override {
    stickbox_second_load_interstitial(unitId.c_str());
  }
  bool isInterstitialReady(const std::string& unitId) const override {
    return stickbox_second_interstitial_ready(unitId.c_str()) != 0;
  }
  void showInterstitial(const std::string& unitId) override {
    stickbox_second_show_interstitial(unitId.c_str());
  }
};

}  // namespace

std::unique_ptr<SecondAdSdk> makePhoneSecondAds() { return std::make_unique<PhoneSecond>(); }

}  // namespace host
