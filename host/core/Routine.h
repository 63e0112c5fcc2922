#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "host/core/Coroutine.h"

namespace host {

class RoutineScheduler;

/// A waiting routine: a C++20 coroutine that a behaviour starts with startRoutine().
///   Routine coolDown() { co_await wait(0.4f); ... }
class Routine {
 public:
  struct promise_type {
    enum class Wait { none, seconds, frame, until };
    Wait wait = Wait::none;
    double wakeAt = 0;
    uint64_t wakeFrame = 0;
    std::function<bool()> until;
    RoutineScheduler* scheduler = nullptr;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { reset(); }

  Handle handle() const { return h_; }
  bool done() const { return !h_ || h_.done(); }
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }

 private:
  Handle h_;
};

/// co_await wait(s): resume after s seconds of game time (frame time × time scale).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
inline WaitSeconds wait(float seconds) { return {seconds}; }

/// co_await nextFrame(): resume in the next frame.
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
inline WaitFrame nextFrame() { return {}; }

/// co_await until(request): resume in the first frame in which request.done() is true.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
inline WaitUntil until(std::function<bool()> condition) { return {std::move(condition)}; }
template <class Request>
requires requires(const Request& r) { r.done(); }
WaitUntil until(const Request& request) {
  return {[&request] { return request.done(); }};
}

}  // namespace host
