/*
 * Turns the pointer's state, frame by frame, into requests for a menu. Each button keeps its own
 * press from down to up, and one that strays stays spoilt until the next; a lone primary tap is
 * remembered so that a second can pair with it.
 */
#include "controls/MenuGesture.h"

#include "host/core/Object.h"

host::Object* MenuGesture::feed(const Frame& f) {
  // Both run every frame, so the right button's press stays up to date even when the primary one
  // answers.
  host::Object* first = primary(f);
  host::Object* second = right(f);
  return first ? first : second;
}

void MenuGesture::track(Press& p, const Frame& f) const {
  if (!p.held) return;
  // A second finger makes it a pinch, never a tap.
  if (host::Vec2::distance(f.screen, p.at) > slop || f.touches > 1) p.moved = true;
}

host::Object* MenuGesture::primary(const Frame& f) {
  if (f.down)
    primary_ = {host::Ref<host::Object>(f.under),
                host::Ref<host::Object>(f.whole),
                f.screen,
                f.now,
                false,
                true};
  track(primary_, f);
  if (!f.up || !primary_.held) return nullptr;
  primary_.held = false;
  host::Object* on = primary_.on.get();
  bool tap = on && !primary_.moved && f.now - primary_.since <= kLongestTap;
  if (!tap) {
    lastTapOn_ = nullptr;
    return nullptr;
  }
  host::Object* whole = primary_.whole.get();
  // A tap lifted at 1.1 s pairs with one pressed at 1.35 s, a gap of 0.25.
  bool second = f.tapsCount && whole && lastTapOn_.get() == whole &&
                primary_.since - lastTapUp_ <= kDoubleTapGap;
  if (second) {
    // Forgotten, so a third quick tap starts a new pair.
    lastTapOn_ = nullptr;
    return on;
  }
  lastTapOn_ = primary_.whole;
  lastTapUp_ = f.now;
  return nullptr;
}

host::Object* MenuGesture::right(const Frame& f) {
  if (f.rightDown)
    right_ = {host::Ref<host::Object>(f.under),
              host::Ref<host::Object>(f.whole),
              f.screen,
              f.now,
              false,
              true};
  track(right_, f);
  if (!f.rightUp || !right_.held) return nullptr;
  right_.held = false;
  return right_.moved ? nullptr : right_.on.get();
}
