/*
 * Gathers input as it arrives and turns it into one steady state per frame. The event methods only
 * append to queues; beginFrame first drops last frame's edges and finished touches, then replays
 * each queue in order, so whoever reads the state during a frame sees it unchanged.
 */
#include "host/ui/Input.h"

#include <algorithm>

namespace host {

void Input::pointerEvent(PointerAction action, Vec2 screen) {
  queue_.push_back({false, action, 0, TouchPhase::began, screen});
}

void Input::touchEvent(int fingerId, TouchPhase phase, Vec2 screen) {
  queue_.push_back({true, PointerAction::move, fingerId, phase, screen});
}

void Input::otherButtonEvent(int button, bool down) {
  // Other numbers are dropped here, which keeps others_[index - 1] in beginFrame inside its two
  // entries.
  if (button == 1 || button == 2) queuedOthers_.push_back({button, down});
}

void Input::beginFrame() {
  downThisFrame_ = upThisFrame_ = false;
  wheel_ = queuedWheel_;
  queuedWheel_ = 0;
  keys_ = std::move(queuedKeys_);
  queuedKeys_.clear();
  text_ = std::move(queuedText_);
  queuedText_.clear();
  back_ = queuedBack_;
  queuedBack_ = false;
  for (Button& b : others_) b.down = b.up = false;
  for (auto [index, down] : queuedOthers_) {
    Button& b = others_[index - 1];
    // A press and release within one frame leave down and up both true and held false; a second
    // down while held changes nothing.
    if (down && !b.held) b.held = b.down = true;
    if (!down && b.held) {
      b.held = false;
      b.up = true;
    }
  }
  queuedOthers_.clear();
  // Touches that ended last frame are gone; the rest stand still unless an event moves them.
  std::erase_if(touches_, [](const Touch& t) {
    // Removing them only now lets an ended touch be read for one whole frame.
    return t.phase == TouchPhase::ended || t.phase == TouchPhase::cancelled;
  });
  for (auto& t : touches_) t.phase = TouchPhase::stationary;
  for (const Event& e : queue_) {
    if (!e.isTouch) {
      mouse_ = e.pos;
      if (e.action == PointerAction::down && !held_) {
        held_ = true;
        downThisFrame_ = true;
      } else if (e.action == PointerAction::up && held_) {
        held_ = false;
        upThisFrame_ = true;
      }
      continue;
    }
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == e.fingerId; });
    if (it == touches_.end()) {
      if (e.phase != TouchPhase::began) continue;  // a finger we never saw go down
      touches_.push_back({e.fingerId, e.pos, TouchPhase::began});
      continue;
    }
    it->position = e.pos;
    // A touch that began this frame keeps "began" even if it also moved.
    if (e.phase == TouchPhase::moved && it->phase == TouchPhase::began) continue;
    // A touch that begins and ends between two frames shows up only as ended.
    it->phase = e.phase;
  }
  queue_.clear();
}

}  // namespace host
