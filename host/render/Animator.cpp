/*
 * Turns the time spent in the current state into a picture and writes it to the object's
 * SpriteRenderer on each update; a trigger changes the state and restarts that time.
 */
#include "host/render/Animator.h"

#include <cmath>

#include "host/core/Object.h"
#include "host/render/SpriteRenderer.h"
#include "host/core/World.h"

namespace host {

void Animator::addState(State s) {
  if (states_.empty()) state_ = s.name;
  states_.push_back(std::move(s));
}

void Animator::addTransition(const std::string& trigger, const std::string& stateName) {
  transitions_[trigger] = stateName;
}

const Animator::State* Animator::findState(const std::string& name) const {
  for (const State& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::setTrigger(const std::string& trigger) {
  auto it = transitions_.find(trigger);
  const std::string& target = it == transitions_.end() ? trigger : it->second;
  // A trigger that leads to an unknown state is ignored, and one for the current state does not
  // restart it.
  if (target == state_ || !findState(target)) return;
  state_ = target;
  time_ = 0;
  show();
}

int Animator::frameIndex() const {
  const State* s = findState(state_);
  if (!s || s->frames.empty()) return 0;
  int n = static_cast<int>(s->frames.size());
  int i = static_cast<int>(std::floor(time_ * s->frameRate));
  // A negative speed can take the time below zero.
  if (i < 0) i = 0;
  // With 4 pictures at 8 per second, 0.6 seconds gives index 4: a loop shows 0, otherwise 3 stays.
  return s->loop ? i % n : (i < n ? i : n - 1);
}

void Animator::awake() { show(); }

void Animator::update() {
  time_ += world().time().deltaTime * speed;
  show();
}

void Animator::show() {
  const State* s = findState(state_);
  if (!s || s->frames.empty()) return;
  if (auto* sr = object().get<SpriteRenderer>()) sr->sprite = s->frames[frameIndex()];
}

}  // namespace host
