// Coroutine plumbing of routines: awaiters record what they wait for; the scheduler decides.
#include "engine/core/routine.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"

namespace tb {

// An empty handle counts as done, so awaiting one never suspends.
bool RoutineHandle::IsDone() const {
  return !state_ || state_->done;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_)
      h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_)
    h_.destroy();  // never started
}

// Finish clears the handle after destroying the frame, so nothing is destroyed twice.
RoutineState::~RoutineState() {
  if (handle)
    handle.destroy();
}

template <class W>
static void Record(RoutineState* s, WaitKind kind, double wakeAt) {
  if (!s)
    return;
  s->kind = kind;
  s->wakeAt = wakeAt;
  // ResumeFrameWaits skips waits requested in the current frame: WaitSeconds{0} asked in frame 7
  // ends in frame 8 at the earliest. EndOfFrame can still end in frame 7.
  s->requestedFrame = s->scheduler ? s->scheduler->Frame() : 0;
}

template <>
void Routine::Awaiter<NextFrame>::await_suspend(Handle h) noexcept {
  Record<NextFrame>(h.promise().state, WaitKind::NextFrame, 0);
}
template <>
void Routine::Awaiter<EndOfFrame>::await_suspend(Handle h) noexcept {
  Record<EndOfFrame>(h.promise().state, WaitKind::EndOfFrame, 0);
}
template <>
void Routine::Awaiter<WaitSeconds>::await_suspend(Handle h) noexcept {
  RoutineState* s = h.promise().state;
  double now = s && s->scheduler ? s->scheduler->GameTime() : 0;
  // An absolute time: 0.5 s asked at game time 10 wakes once the clock reaches 10.5, within
  // kTimeSlack.
  Record<WaitSeconds>(s, WaitKind::GameSeconds, now + wait.seconds);
}
template <>
void Routine::Awaiter<WaitRealSeconds>::await_suspend(Handle h) noexcept {
  RoutineState* s = h.promise().state;
  double now = s && s->scheduler ? s->scheduler->RealTime() : 0;
  Record<WaitRealSeconds>(s, WaitKind::RealSeconds, now + wait.seconds);
}

void Routine::SubAwaiter::await_suspend(Handle h) noexcept {
  RoutineState* s = h.promise().state;
  Record<RoutineHandle>(s, WaitKind::Routine, 0);
  // Shared ownership keeps the child's done flag readable after Compact drops it from running_.
  if (s)
    s->waitingOn = child.State();
}

Routine::SubAwaiter Routine::promise_type::await_transform(Routine r) {
  // Without an owner the child is destroyed unrun, and the empty handle lets the caller continue
  // at once.
  if (!state || !state->owner)
    return {RoutineHandle{}};
  return {state->owner->StartRoutine(std::move(r))};
}

// The exception stops here; the routine then counts as done, so its waiters resume normally.
void Routine::promise_type::unhandled_exception() noexcept {
  Log::Error("a routine ended with an exception");
}

}  // namespace tb
