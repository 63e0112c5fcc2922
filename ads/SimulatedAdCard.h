#pragma once
#include <functional>

#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"

namespace host {

class Object;
class Text;

/// The simulated network's full-screen interstitial: it counts down in real seconds, then its
/// close button takes it away and tells the network.
class SimulatedAdCard : public BehaviourOf<SimulatedAdCard> {
 public:
  float secondsLeft = 5;
  Ref<Text> countdown;
  Ref<Object> closeButton;
  std::function<void()> onClosed;

  void fields(Fields& f) override;
  void update() override;
  /// Bound to the close button: closes the card once the countdown is over.
  void onCloseClick();

 private:
  void showCountdown();
};

}  // namespace host
