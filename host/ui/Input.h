#pragma once
#include <string>
#include <utility>
#include <vector>

#include "host/core/Vec.h"

namespace host {

enum class TouchPhase { began = 0, moved = 1, stationary = 2, ended = 3, cancelled = 4 };

struct Touch {
  int fingerId = 0;
  Vec2 position;  ///< screen pixels, origin top-left
  TouchPhase phase = TouchPhase::began;
};

/// A key that went down, by its lower-case name ("space", "1", "z"), with the modifiers held.
struct KeyPress {
  std::string name;
  bool ctrl = false;
  bool shift = false;
};

/// This frame's pointer, touch and key state, built from events (real or scripted) at frame start.
class Input {
 public:
  enum class PointerAction { down, move, up };

  // Events, queued now and applied at the start of the next frame.
  void pointerEvent(PointerAction action, Vec2 screen);
  void touchEvent(int fingerId, TouchPhase phase, Vec2 screen);
  /// Mouse wheel notches, positive away from the player.
  void wheelEvent(float notches) { queuedWheel_ += notches; }
  void keyEvent(KeyPress key) { queuedKeys_.push_back(std::move(key)); }
  /// The mouse's other buttons: 1 the right one, 2 the middle one.
  void otherButtonEvent(int button, bool down);
  /// The back key: Escape on a keyboard, a phone's back button.
  void backEvent() { queuedBack_ = true; }
  /// Text typed, as UTF-8 (a keyboard's characters, a phone's on-screen keyboard).
  void textEvent(const std::string& utf8) { queuedText_ += utf8; }

  /// Turns the queued events into this frame's state.
  void beginFrame();

  /// Button 0 is the primary pointer (the first finger on a touch screen); 1 and 2 are a mouse's
  /// right and middle buttons.
  bool getMouseButtonDown(int button) const {
    return button == 0 ? downThisFrame_ : other(button).down;
  }
  bool getMouseButtonUp(int button) const { return button == 0 ? upThisFrame_ : other(button).up; }
  bool getMouseButton(int button) const { return button == 0 ? held_ : other(button).held; }
  /// The back key went down since the last frame.
  bool backPressed() const { return back_; }
  /// Screen pixels, origin top-left.
  Vec2 mousePosition() const { return mouse_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& getTouch(int i) const { return touches_[i]; }
  const std::vector<Touch>& touches() const { return touches_; }
  bool mousePresent = true;
  /// Wheel notches turned since the last frame.
  float wheel() const { return wheel_; }
  /// Keys that went down since the last frame, in order.
  const std::vector<KeyPress>& keysDown() const { return keys_; }
  /// Text typed since the last frame, UTF-8.
  const std::string& textTyped() const { return text_; }
  /// Whether a text field has the keyboard: the platform shows its on-screen keyboard while it
  /// does. Set by the game, read by the loop.
  bool textInputWanted = false;

 private:
  struct Event {
    bool isTouch;
    PointerAction action;
    int fingerId;
    TouchPhase phase;
    Vec2 pos;
  };
  struct Button {
    bool held = false, down = false, up = false;
  };
  const Button& other(int button) const {
    static const Button none;
    return button == 1 || button == 2 ? others_[button - 1] : none;
  }
  std::vector<Event> queue_;
  std::vector<std::pair<int, bool>> queuedOthers_;
  Button others_[2];
  bool back_ = false, queuedBack_ = false;
  std::vector<Touch> touches_;
  std::vector<KeyPress> keys_, queuedKeys_;
  std::string text_, queuedText_;
  Vec2 mouse_;
  float wheel_ = 0, queuedWheel_ = 0;
  bool held_ = false, downThisFrame_ = false, upThisFrame_ = false;
};

}  // namespace host
