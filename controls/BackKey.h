#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"

namespace host {
class Object;
}

/// Escape on a computer, the back button on a phone: closes the gallery or the item list if one
/// is open, else the rating prompt, the offer of last session's scene or the settings panel,
/// each by pressing its own close button.
/// With none open a phone asks once ("Back again to leave: the scene is kept") and leaves at a
/// second press soon after; the scene is saved on the way out. A computer does nothing more.
class BackKey : public host::BehaviourOf<BackKey> {
 public:
  host::Ref<host::Object> listClose;      ///< the item list's X button
  host::Ref<host::Object> promptClose;    ///< the rating prompt's "Not now" button
  host::Ref<host::Object> continueClose;  ///< the offer's "New" button
  host::Ref<host::Object> galleryClose;   ///< the gallery's X button
  host::Ref<host::Object> settingsClose;  ///< the settings panel's "Done" button
  /// Seconds of real time in which a second back press leaves.
  float leaveWindow = 3;
  float leaveLeft = 0;

  void fields(host::Fields& f) override;
  void update() override;
};
