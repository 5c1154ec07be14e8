// Timed routines as coroutines: a component starts one, it runs at once up to its first wait,
// and the scene resumes it when the wait is over. Waits: NextFrame, WaitSeconds (game time),
// WaitRealSeconds, EndOfFrame, and another routine (co_await a handle or a fresh Routine).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/coro.h"

namespace tb {

class Component;
struct RoutineState;

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Routine };

struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
  double seconds;
};
struct WaitRealSeconds {
  double seconds;
};

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool IsDone() const;
  bool IsValid() const { return state_ != nullptr; }
  const std::shared_ptr<RoutineState>& State() const { return state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

class Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  template <class W>
  struct Awaiter {
    W wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };
  struct SubAwaiter {
    RoutineHandle child;
    bool await_ready() const noexcept { return !child.IsValid() || child.IsDone(); }
    void await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;  // set by the scheduler before the first resume
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
    Awaiter<NextFrame> await_transform(NextFrame w) { return {w}; }
    Awaiter<EndOfFrame> await_transform(EndOfFrame w) { return {w}; }
    Awaiter<WaitSeconds> await_transform(WaitSeconds w) { return {w}; }
    Awaiter<WaitRealSeconds> await_transform(WaitRealSeconds w) { return {w}; }
    SubAwaiter await_transform(RoutineHandle h) { return {std::move(h)}; }
    // Awaiting a fresh routine starts it under the same owner and waits for its end.
    SubAwaiter await_transform(Routine r);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_{};
};

// Scheduler-side state of one running routine, shared with handles that wait on it.
class RoutineScheduler;
struct RoutineState {
  Routine::Handle handle{};
  RoutineScheduler* scheduler = nullptr;
  Component* owner = nullptr;  // valid while the routine runs: the owner's death ends it first
  WaitKind kind = WaitKind::None;
  double wakeAt = 0;
  uint64_t requestedFrame = 0;
  std::shared_ptr<RoutineState> waitingOn;
  bool done = false;
  bool resuming = false;       // the coroutine is executing right now
  bool stopRequested = false;  // stopped from inside itself: ends at its next wait
  ~RoutineState();
};

}  // namespace tb
