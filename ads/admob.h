#pragma once
#include <memory>
#include <string>

#include "director/AdControl.h"
#include "host/ads/AdSdk.h"
#include "host/core/BehaviourRegistry.h"

namespace host {
class World;
}

/// The primary ad controller, on the main camera: a full-screen interstitial and a bottom banner
/// on the primary network. It only loads, shows and reloads; when is decided elsewhere (the
/// world controller's ad steps and the inventory's gate).
class admob : public host::BehaviourOf<admob>, public AdControl {
 public:
  /// Ad units of this build, from its settings.
  struct Units {
    std::string androidInterstitial;
    std::string iosInterstitial;
    std::string androidBanner;
    std::string iosBanner;
  };

  /// The controller on the world's main camera, or null; look it up at each use.
  static admob* find(host::World& world);

  std::shared_ptr<host::InterstitialAd> interstitial;
  std::shared_ptr<host::BannerAd> bannerView;
  bool loadGo = false;
  float loadTimer = 0;
  Units units;

  /// Whether the interstitial exists and reports loaded.
  bool interstitialLoaded() const;
  void loadNewAd();
  void HideBanner() override;
  void ShowBanner() override;
  /// Shows an interstitial now: this network's when it is loaded, else the second network's.
  void showInit();
  void showAndReload() override;

  void fields(host::Fields& f) override;
  void start() override;
  void update() override;

 private:
  bool inEditor() const;
};
