/*
 * Translates SDL events into calls on the world's Input and returns to the loop only what input
 * cannot express, such as quitting or a resize. Mouse, wheel, key and text events pass almost
 * straight through. Finger events go through finger(), which keeps fingers_, fingerAt_ and
 * pointerFinger_ in step so that each touch has a small id and one finger at most also acts as the
 * primary button. cancelTouches() empties all three together.
 */
#include "host/ui/SdlEvents.h"

#include <SDL2/SDL.h>

#include <cctype>
#include <set>
#include <string>

#include "host/core/World.h"
#include "host/ui/Input.h"

namespace host {

using PointerAction = Input::PointerAction;

SdlEvents::Action SdlEvents::handle(const SDL_Event& e) {
  Input& in = world_.input();
  switch (e.type) {
    case SDL_QUIT:
      return Action::quit;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return Action::resized;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelTouches();
      return Action::none;
    case SDL_APP_WILLENTERBACKGROUND:
      cancelTouches();
      return Action::none;
    case SDL_KEYDOWN:
      // Held keys repeat in SDL; dropping the repeats makes one press count once.
      if (e.key.repeat) return Action::none;
      // Returns before key(), so F3 never reaches the world's input.
      if (e.key.keysym.sym == SDLK_F3) return Action::toggleOverlay;
      key(e.key.keysym.sym, e.key.keysym.mod);
      // Android's back button arrives as AC_BACK.
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) in.backEvent();
      return Action::none;
    case SDL_TEXTINPUT:
      in.textEvent(e.text.text);
      return Action::none;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return Action::none;
      in.mousePresent = true;
      in.pointerEvent(PointerAction::move, mousePixels(e.motion.x, e.motion.y));
      return Action::none;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return Action::none;
      in.mousePresent = true;
      if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
        // The move brings the pointer to where the click happened, since otherButtonEvent carries
        // no position.
        in.pointerEvent(PointerAction::move, mousePixels(e.button.x, e.button.y));
        in.otherButtonEvent(e.button.button == SDL_BUTTON_RIGHT ? 1 : 2,
                            e.type == SDL_MOUSEBUTTONDOWN);
        return Action::none;
      }
      if (e.button.button != SDL_BUTTON_LEFT) return Action::none;
      in.pointerEvent(e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::down : PointerAction::up,
                      mousePixels(e.button.x, e.button.y));
      return Action::none;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return Action::none;
      // Flipped scrolling reports the opposite sign, so negating it keeps positive meaning away
      // from the player.
      in.wheelEvent(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY
                                                                : e.wheel.preciseY);
      return Action::none;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(e.type, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
      return Action::none;
    default:
      return Action::none;
  }
}

void SdlEvents::key(int32_t sym, uint16_t mod) {
  std::string name = SDL_GetKeyName(sym);
  // tolower is undefined for negative values other than EOF, hence the cast for bytes above 127 in
  // UTF-8 names.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  world_.input().keyEvent(
      {name, (mod & KMOD_CTRL) != 0 || (mod & KMOD_GUI) != 0, (mod & KMOD_SHIFT) != 0});
}

// With a pixel scale of 2, window position (100, 50) becomes screen pixel (200, 100).
Vec2 SdlEvents::mousePixels(int x, int y) const { return {x * pixelScale_.x, y * pixelScale_.y}; }

int SdlEvents::smallIdFor(int64_t sdlFinger) {
  if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
  // The lowest id no finger on the glass holds, as phones number them.
  std::set<int> used;
  // With ids 0 and 2 in use the next finger gets 1; with none in use it gets 0.
  for (auto& [f, small] : fingers_) used.insert(small);
  int id = 0;
  while (used.count(id)) ++id;
  return fingers_[sdlFinger] = id;
}

void SdlEvents::finger(uint32_t type, int64_t sdlFinger, float nx, float ny) {
  Input& in = world_.input();
  // SDL gives finger positions as fractions of the window: 0.5 across a 1280 pixel screen is 640.
  Vec2 at{clampf(nx, 0, 1) * world_.screenWidth, clampf(ny, 0, 1) * world_.screenHeight};
  // Must be looked up before smallIdFor, which adds the finger to the map.
  bool known = fingers_.count(sdlFinger) > 0;
  if (type != SDL_FINGERDOWN && !known) return;  // began before we were listening
  // UiLayer reads this to stop hovering once no finger is down.
  in.mousePresent = false;
  int id = smallIdFor(sdlFinger);
  fingerAt_[sdlFinger] = at;
  bool drivesPointer = sdlFinger == pointerFinger_;
  if (type == SDL_FINGERDOWN) {
    in.touchEvent(id, TouchPhase::began, at);
    // This finger is already in the map, so a size of 1 means no other is down. If the first
    // finger lifts while a second stays, neither the second nor a third takes over the pointer
    // until all are up.
    if (fingers_.size() == 1) {
      pointerFinger_ = sdlFinger;
      in.pointerEvent(PointerAction::down, at);
    }
  } else if (type == SDL_FINGERMOTION) {
    in.touchEvent(id, TouchPhase::moved, at);
    if (drivesPointer) in.pointerEvent(PointerAction::move, at);
  } else {
    in.touchEvent(id, TouchPhase::ended, at);
    if (drivesPointer) in.pointerEvent(PointerAction::up, at);
    if (drivesPointer) pointerFinger_ = -1;
    // Erased last, because the id was still needed for the ended event; from here on it can be
    // given to a new finger.
    fingers_.erase(sdlFinger);
    fingerAt_.erase(sdlFinger);
  }
}

void SdlEvents::cancelTouches() {
  Input& in = world_.input();
  for (auto& [sdlFinger, id] : fingers_) {
    // There is no event to take a position from, so the touch ends where it was last seen.
    Vec2 at = fingerAt_[sdlFinger];
    in.touchEvent(id, TouchPhase::cancelled, at);
    // Without this release Input would go on reporting button 0 as held.
    if (sdlFinger == pointerFinger_) in.pointerEvent(PointerAction::up, at);
  }
  // Later motion or lift events from these fingers are then unknown to finger() and ignored, until
  // they touch down again.
  fingers_.clear();
  fingerAt_.clear();
  pointerFinger_ = -1;
}

}  // namespace host
