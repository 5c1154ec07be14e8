// Resumable<T>: a long computation written as a coroutine that can stop part way and go on later,
// so a browser build without threads can spread it over frames. Inside, `co_await PauseIfDue{}`
// marks a place where it may stop: it stops there only once the slice it runs in has used its
// time; run to the end in one go (a worker, a tool), it never stops. `co_await` another
// Resumable runs that one inside the same slices. What it computes does not depend on where it
// stopped: pausing only defers the next step.
#pragma once

#include <chrono>
#include <exception>
#include <optional>
#include <utility>

#include "engine/core/coro.h"

namespace tb {

// The slice of work running on this thread: when it must stop.
class WorkSlice {
 public:
  using Clock = std::chrono::steady_clock;
  // Runs to the end: no place is ever due.
  static constexpr Clock::time_point kNoEnd = Clock::time_point::max();
  // Every place is due: each resume takes one step (tests).
  static constexpr Clock::time_point kEveryPause = Clock::time_point::min();

  // True when a pause here is due. A place passed very often looks at the clock only once every
  // `every` passes.
  static bool Due(unsigned every = 1);

  // Sets the slice's end for this thread while it lives, then puts the previous one back.
  class Scope {
   public:
    explicit Scope(Clock::time_point until);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Clock::time_point previous_;
  };
};

struct PauseIfDue {
  unsigned every = 1;
  bool await_ready() const { return !WorkSlice::Due(every); }
  void await_suspend(coro::coroutine_handle<>) const noexcept {}
  void await_resume() const noexcept {}
};

namespace detail {

// What every Resumable's promise carries, whatever it computes: the inner work it waits on.
struct ResumablePromiseBase {
  std::exception_ptr error;
  ResumablePromiseBase* child = nullptr;
  coro::coroutine_handle<> childHandle;
};

// Resumes `h` (first the inner work it waits on) up to its next pause; true once it has ended.
inline bool ResumeChain(coro::coroutine_handle<> h, ResumablePromiseBase& p) {
  if (h.done())
    return true;
  if (p.child) {
    if (!ResumeChain(p.childHandle, *p.child))
      return false;
    p.child = nullptr;
    p.childHandle = {};
  }
  h.resume();
  return h.done();
}

}  // namespace detail

template <class T>
class Resumable {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  // Waits, inside another Resumable, for this one: it runs within the outer one's slices.
  template <class U>
  struct InnerAwaiter {
    Resumable<U> inner;
    bool await_ready() { return inner.ResumeHere(); }
    template <class P>
    void await_suspend(coro::coroutine_handle<P> outer) {
      outer.promise().child = &inner.h_.promise();
      outer.promise().childHandle = inner.h_;
    }
    U await_resume() { return inner.Take(); }
  };

  struct promise_type : detail::ResumablePromiseBase {
    std::optional<T> value;
    Resumable get_return_object() { return Resumable(Handle::from_promise(*this)); }
    // Nothing runs until the first resume: made on one thread, it may run on another.
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    template <class V>
    void return_value(V&& v) {
      value.emplace(std::forward<V>(v));
    }
    void unhandled_exception() { error = std::current_exception(); }
    PauseIfDue await_transform(PauseIfDue p) const { return p; }
    template <class U>
    InnerAwaiter<U> await_transform(Resumable<U>&& inner) const {
      return {std::move(inner)};
    }
  };

  Resumable() = default;
  Resumable(Resumable&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Resumable& operator=(Resumable&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Resumable(const Resumable&) = delete;
  Resumable& operator=(const Resumable&) = delete;
  ~Resumable() { Reset(); }

  // Holds work (ended or not); a default-made one holds none.
  explicit operator bool() const { return static_cast<bool>(h_); }
  bool Done() const { return !h_ || h_.done(); }

  // Runs on until `until` has passed at a pause, or to the end; true once it has ended.
  bool Resume(WorkSlice::Clock::time_point until) {
    WorkSlice::Scope slice(until);
    return ResumeHere();
  }
  // The result, once ended; rethrows what the work threw.
  T Take() {
    if (h_.promise().error)
      std::rethrow_exception(h_.promise().error);
    return std::move(*h_.promise().value);
  }
  // In one go, for callers that want the answer now.
  T RunToEnd() {
    Resume(WorkSlice::kNoEnd);
    return Take();
  }

 private:
  template <class U>
  friend class Resumable;
  explicit Resumable(Handle h) : h_(h) {}
  bool ResumeHere() { return !h_ || detail::ResumeChain(h_, h_.promise()); }
  void Reset() {
    if (h_)
      h_.destroy();
    h_ = {};
  }

  Handle h_;
};

}  // namespace tb
