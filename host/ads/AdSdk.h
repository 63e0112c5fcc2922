#pragma once
#include <functional>
#include <memory>
#include <string>

namespace host {

/// What an ad is asked for with; the default request asks for nothing in particular.
struct AdRequest {};

/// A full-screen ad of the primary network, made for one ad unit and loaded again in place.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  /// Covers the game until the player closes it; it must then be loaded again.
  virtual void show() = 0;

  /// Events, delivered on the frame-loop thread.
  std::function<void()> onAdLoaded, onAdFailedToLoad, onAdOpening, onAdClosed;
};

enum class AdPosition { bottom, top };

/// Banner size in density-independent pixels.
struct AdSize {
  int width = 320;
  int height = 50;
  /// The network's standard banner.
  static AdSize banner() { return {320, 50}; }
};

/// A strip ad of the primary network at one edge of the screen.
class BannerAd {
 public:
  virtual ~BannerAd() = default;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual void hide() = 0;
  virtual void show() = 0;
};

/// The primary network: interstitials and banners by ad unit.
class PrimaryAdSdk {
 public:
  virtual ~PrimaryAdSdk() = default;
  virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
  virtual std::unique_ptr<BannerAd> createBanner(const std::string& unitId, AdSize size,
                                                 AdPosition position) = 0;
};

/// The second network: set up once with a key and a user, then interstitials by ad unit.
class SecondAdSdk {
 public:
  virtual ~SecondAdSdk() = default;
  /// The key is a secret of the build: implementations never log or store it.
  virtual void setSdkKey(const std::string& key) = 0;
  virtual void setUserId(const std::string& userId) = 0;
  /// Starts the SDK; onSdkInitialized follows when it is ready.
  virtual void initializeSdk() = 0;
  virtual void loadInterstitial(const std::string& unitId) = 0;
  virtual bool isInterstitialReady(const std::string& unitId) const = 0;
  virtual void showInterstitial(const std::string& unitId) = 0;

  std::function<void()> onSdkInitialized;
};

/// Both networks of a run. Desktop builds have none (NoAds), phone runs on a desktop a simulated
/// pair, tests a recording fake; a phone build links the real SDKs behind the same calls
/// (host/ads/PhoneAds.h, one file per SDK).
class AdNetworks {
 public:
  virtual ~AdNetworks() = default;
  virtual PrimaryAdSdk& primary() = 0;
  virtual SecondAdSdk& second() = 0;
  /// Called once a frame with the real seconds that passed.
  virtual void advance(float /*realSeconds*/) {}
};

/// No ad networks: nothing ever loads and nothing is shown.
class NoAds : public AdNetworks {
 public:
  PrimaryAdSdk& primary() override;
  SecondAdSdk& second() override;
};

}  // namespace host
