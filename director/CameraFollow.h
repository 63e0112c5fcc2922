#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"
#include "host/core/Vec.h"

namespace host {
class Image;
class Object;
}  // namespace host

/// The follow toggle of the toolbar: while on, the camera glides to keep the held object, or
/// the one touched last, in the middle of the view, within the pan limits. Panning by hand
/// turns it off. On the main camera.
class CameraFollow : public host::BehaviourOf<CameraFollow> {
 public:
  bool on = false;
  host::Ref<host::Object> target;  ///< the held or last touched object
  /// How quickly the camera closes the distance: the share left after a second is e^-rate.
  float rate = 4;
  host::Ref<host::Image> buttonImage;  ///< lit while on

  void fields(host::Fields& f) override;
  void update() override;
  void onFollowClick();
  void setOn(bool follow);

 private:
  bool pannedByHand() const;
  host::Vec2 placed_;  ///< where this put the camera last
  bool placedOnce_ = false;
};
