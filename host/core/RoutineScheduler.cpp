/*
 * Runs coroutines from one wait to the next. Each co_await leaves its wake condition in the
 * promise, and a pass once a frame resumes the routines whose condition holds and whose owner is
 * active. Routines started during a pass join the list after it.
 */
#include "host/core/RoutineScheduler.h"

#include "host/core/Behaviour.h"
#include "host/core/Object.h"

namespace host {

void WaitSeconds::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::seconds;
  p.wakeAt = p.scheduler->now() + seconds;
}

void WaitFrame::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::frame;
  p.wakeFrame = p.scheduler->frame() + 1;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::until;
  p.until = condition;
}

void RoutineScheduler::start(Routine routine, Behaviour* owner) {
  if (routine.done()) return;
  // Must be set before the first resume, as a timed or frame wait reads the clock through it.
  routine.handle().promise().scheduler = this;
  routine.handle().resume();
  if (routine.done()) return;
  Entry e{std::move(routine), Ref<Behaviour>(owner)};
  (resuming_ ? started_ : running_).push_back(std::move(e));
}

bool RoutineScheduler::ready(const Routine::promise_type& p) const {
  using Wait = Routine::promise_type::Wait;
  switch (p.wait) {
    case Wait::seconds:
      // The tolerance absorbs rounding in the summed clock: a wake at 0.4 already passes at
      // 0.3999999999.
      return now_ >= p.wakeAt - 1e-9;
    case Wait::frame:
      return frame_ >= p.wakeFrame;
    case Wait::until:
      return p.until();
    case Wait::none:
      return true;
  }
  return true;
}

bool RoutineScheduler::ownerAlive(const Entry& e) const {
  Behaviour* b = e.owner.get();
  return b && b->object().activeInHierarchy();
}

void RoutineScheduler::resumeReady(double now, uint64_t frame) {
  now_ = now;
  frame_ = frame;
  resuming_ = true;
  for (size_t i = 0; i < running_.size(); ++i) {
    // This reference survives the resume below because a nested start() appends to started_, not
    // running_.
    Entry& e = running_[i];
    if (e.routine.done() || !ownerAlive(e)) continue;
    if (!ready(e.routine.handle().promise())) continue;
    e.routine.handle().promise().wait = Routine::promise_type::Wait::none;
    e.routine.handle().resume();
  }
  resuming_ = false;
  dropOrphans();
  for (auto& e : started_) running_.push_back(std::move(e));
  started_.clear();
}

void RoutineScheduler::dropOrphans() {
  // Erasing destroys the coroutine, so an owner that turns inactive loses its routine for good,
  // even if reactivated.
  std::erase_if(running_, [this](const Entry& e) { return e.routine.done() || !ownerAlive(e); });
}

}  // namespace host
