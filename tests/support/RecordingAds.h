#pragma once
#include <string>
#include <vector>

#include "host/ads/AdSdk.h"

namespace game_test {

/// Ad networks for tests: every call is written down in order, and the test decides what the
/// interstitials report. The second network's key is kept in memory only.
///   "primary.createInterstitial UNIT", "interstitial.load", "interstitial.isLoaded",
///   "interstitial.show", "primary.createBanner UNIT 320x50 bottom", "banner.load",
///   "banner.hide", "banner.show", "second.setSdkKey", "second.setUserId ID",
///   "second.initialize", "second.load UNIT", "second.isReady UNIT", "second.show UNIT"
class RecordingAds : public host::AdNetworks {
 public:
  RecordingAds();
  ~RecordingAds() override;
  host::PrimaryAdSdk& primary() override;
  host::SecondAdSdk& second() override;

  std::vector<std::string> calls;
  /// What the primary interstitial and the second network report; a show uses the ad up.
  bool interstitialLoaded = false;
  bool secondReady = false;
  std::string sdkKey;

  /// How many calls were exactly `call`.
  int count(const std::string& call) const;
  /// How many calls begin with `prefix`.
  int countPrefix(const std::string& prefix) const;

 private:
  class Primary;
  class Second;
  std::unique_ptr<Primary> primary_;
  std::unique_ptr<Second> second_;
};

}  // namespace game_test
