#pragma once
#include <memory>

#include "host/ads/AdSdk.h"
#include "host/core/Ref.h"

namespace host {

class Object;
class World;

/// Ad networks that behave like the real ones on a phone, drawn by the game itself: an
/// interstitial loads a few seconds after it is asked for and shows as a full-screen card with a
/// countdown and a close button; the banner is a strip at the bottom edge. Nothing leaves the
/// machine. Used when a desktop run plays as android or ios.
class SimulatedAds : public AdNetworks {
 public:
  /// Real seconds from a load request to a loaded ad.
  static constexpr float kLoadSeconds = 2;
  /// Real seconds before the card's close button appears.
  static constexpr float kCountdownSeconds = 5;

  explicit SimulatedAds(World& world);
  ~SimulatedAds() override;
  PrimaryAdSdk& primary() override;
  SecondAdSdk& second() override;
  void advance(float realSeconds) override;

  /// The canvas the ads draw on, over every other; made on first use.
  Object* canvas();
  /// Puts the full-screen card up; `closed` runs when the player closes it.
  void showCard(const char* network, std::function<void()> closed);

 private:
  class Primary;
  class Second;
  World& world_;
  Ref<Object> canvas_;
  std::unique_ptr<Primary> primary_;
  std::unique_ptr<Second> second_;
};

}  // namespace host
