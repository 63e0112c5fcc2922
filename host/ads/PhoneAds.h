#pragma once
// Phone builds link these (stickbox_phone_ads): the real ad networks behind the same interfaces,
// reached through C functions that the Android and iOS projects implement.
#include <memory>

#include "host/ads/AdSdk.h"

namespace host {

/// The primary network's SDK (host/ads/PhonePrimaryAds.cpp).
std::unique_ptr<PrimaryAdSdk> makePhonePrimaryAds();
/// The second network's SDK (host/ads/PhoneSecondAds.cpp).
std::unique_ptr<SecondAdSdk> makePhoneSecondAds();

/// Both, for World::setAds().
class PhoneAds : public AdNetworks {
 public:
  PhoneAds() : primary_(makePhonePrimaryAds()), second_(makePhoneSecondAds()) {}
  PrimaryAdSdk& primary() override { return *primary_; }
  SecondAdSdk& second() override { return *second_; }

 private:
  std::unique_ptr<PrimaryAdSdk> primary_;
  std::unique_ptr<SecondAdSdk> second_;
};

}  // namespace host
