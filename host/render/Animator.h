#pragma once
#include <map>
#include <string>
#include <vector>

#include "host/core/Behaviour.h"

namespace host {

struct Sprite;

/// Flip-book animation driven by named triggers: each state is a sequence of pictures shown on
/// the object's SpriteRenderer at a frame rate. setTrigger("walk") switches to the state the
/// trigger leads to (by default the state of the same name). Advances in game time.
class Animator : public ComponentOf<Animator, Behaviour> {
 public:
  struct State {
    std::string name;
    std::vector<const Sprite*> frames;
    float frameRate = 8;  ///< pictures per second
    bool loop = true;     ///< a state that does not loop holds its last picture
  };

  const char* typeName() const override { return "animator"; }
  void fields(Fields& f) override {
    f("state", state_);
    f("speed", speed, Range::between(-1000, 1000));
    f("time", time_, Range::between(0, 1e9));
  }

  /// The first state added is where the animator starts.
  void addState(State s);
  /// Makes a trigger lead to a state of another name.
  void addTransition(const std::string& trigger, const std::string& stateName);
  /// Switches to the trigger's state from its first picture; the state playing keeps playing.
  void setTrigger(const std::string& trigger);
  const std::string& currentState() const { return state_; }
  /// Index of the picture shown now in the current state.
  int frameIndex() const;

  float speed = 1;

  void awake() override;
  void update() override;

 private:
  const State* findState(const std::string& name) const;
  void show();

  std::vector<State> states_;
  std::map<std::string, std::string> transitions_;
  std::string state_;
  float time_ = 0;
};

}  // namespace host
