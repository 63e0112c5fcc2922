#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"

namespace host {
class Object;
}

/// Escape on a computer, the back button on a phone: closes the item list if it is open, else
/// the rating prompt if it is shown, each by pressing its own close button; with neither open a
/// phone leaves the game, as apps do, and a computer does nothing more.
class BackKey : public host::BehaviourOf<BackKey> {
 public:
  host::Ref<host::Object> listClose;    ///< the item list's X button
  host::Ref<host::Object> promptClose;  ///< the rating prompt's "Not now" button

  void fields(host::Fields& f) override;
  void update() override;
};
