#pragma once
#include "host/core/Ref.h"
#include "host/core/Vec.h"

namespace host {
class Object;
}  // namespace host

/// Picks out of the pointer's stream the two ways a player asks for an object's menu: a right
/// click on it (the mouse's right button down and up without moving) and a double tap (two
/// short taps on the same thing, neither moving, the second pressed soon after the first
/// lifted). It only watches: every press stays the press it is.
class MenuGesture {
 public:
  /// Real seconds from the first tap's lift to the second tap's press.
  static constexpr double kDoubleTapGap = 0.3;
  /// Real seconds a tap may be held; a longer press is a hold.
  static constexpr double kLongestTap = 0.3;

  /// This frame's pointer, as the menu sees it.
  struct Frame {
    bool down = false, up = false;            ///< primary button (the first finger)
    bool rightDown = false, rightUp = false;  ///< the mouse's right button
    host::Vec2 screen;                        ///< pointer position, pixels
    double now = 0;                           ///< real seconds
    host::Object* under = nullptr;  ///< the grabbable object under the pointer now, or null
    host::Object* whole =
        nullptr;            ///< what it belongs to: two taps on one stickman are on one thing
    bool tapsCount = true;  ///< double taps ask for the menu (not in rope mode)
    int touches = 0;
  };

  /// The grabbable whose menu this frame asks for, or null.
  host::Object* feed(const Frame& f);
  /// Pixels the pointer may travel during a tap or a click.
  float slop = 12;

 private:
  struct Press {
    host::Ref<host::Object> on, whole;
    host::Vec2 at;
    double since = 0;
    bool moved = false, held = false;
  };
  void track(Press& p, const Frame& f) const;
  host::Object* primary(const Frame& f);
  host::Object* right(const Frame& f);

  Press primary_, right_;
  host::Ref<host::Object> lastTapOn_;  ///< the whole the last lone tap was on
  double lastTapUp_ = 0;
};
