#pragma once
#include <string>

#include "host/core/BehaviourRegistry.h"

namespace host {
class World;
}

/// The second ad controller, on the main camera: an interstitial on the second network, shown
/// only when the primary one is not ready at the moment a show is due.
class AppLovin : public host::BehaviourOf<AppLovin> {
 public:
  /// The second network's settings of this build.
  struct Setup {
    std::string sdkKey;  ///< a secret: never listed among the fields, never logged
    std::string userId = "USER_ID";
    std::string androidUnit;
    std::string iosUnit;
  };

  static AppLovin* find(host::World& world);

  std::string initAdId;
  bool loadGo = false;
  float loadTimer = 0;
  Setup setup;

  void loadNewAd();
  /// Shows the interstitial for initAdId if one is ready; otherwise nothing.
  void showInit();

  void fields(host::Fields& f) override;
  void start() override;
  void update() override;
};
