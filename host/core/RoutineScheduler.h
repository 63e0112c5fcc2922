#pragma once
#include <cstdint>
#include <vector>

#include "host/core/Ref.h"
#include "host/core/Routine.h"

namespace host {

class Behaviour;

/// Keeps the running routines and resumes those whose wait is over, once per frame.
class RoutineScheduler {
 public:
  /// Runs the routine up to its first wait; it is ended with its owner.
  void start(Routine routine, Behaviour* owner);
  /// Resumes every routine whose wait is over at game time `now` in frame `frame`.
  void resumeReady(double now, uint64_t frame);
  /// Ends routines whose owner is gone or inactive.
  void dropOrphans();
  /// The game clock that new waits count from; the world sets it at the start of each frame.
  void setClock(double now, uint64_t frame) {
    now_ = now;
    frame_ = frame;
  }
  double now() const { return now_; }
  uint64_t frame() const { return frame_; }
  size_t count() const { return running_.size(); }
  void clear() { running_.clear(); }

 private:
  struct Entry {
    Routine routine;
    Ref<Behaviour> owner;
  };
  bool ready(const Routine::promise_type& p) const;
  bool ownerAlive(const Entry& e) const;
  std::vector<Entry> running_;
  std::vector<Entry> started_;  // started while resuming; joins after the pass
  bool resuming_ = false;
  double now_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace host
