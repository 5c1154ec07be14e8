// Resumes routines in start order when their waits are over.
#include "engine/core/routine_scheduler.h"

#include <algorithm>

namespace tb {

namespace {
// Clocks are sums of per-frame steps (1/60 s or 0.02 s are not exact in binary), so a wait of
// exactly k frames would otherwise end a frame late now and then. Far below any frame time.
constexpr double kTimeSlack = 1e-5;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  StopAll();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.Release();
  if (!state->handle) {
    state->done = true;
    return RoutineHandle(state);
  }
  state->scheduler = this;
  state->owner = owner;
  state->handle.promise().state = state.get();
  running_.push_back(state);
  Resume(*state);  // runs at once up to its first wait
  return RoutineHandle(state);
}

void RoutineScheduler::Resume(RoutineState& s) {
  s.kind = WaitKind::None;
  s.waitingOn.reset();
  auto h = s.handle;
  s.resuming = true;
  h.resume();
  s.resuming = false;
  if (s.stopRequested || h.done())
    Finish(s);
}

void RoutineScheduler::Finish(RoutineState& s) {
  if (s.resuming) {  // never destroy a frame that is executing
    s.stopRequested = true;
    return;
  }
  s.done = true;
  s.kind = WaitKind::None;
  s.waitingOn.reset();
  if (s.handle) {
    s.handle.destroy();
    s.handle = {};
  }
  s.owner = nullptr;
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
  if (state && !state->done)
    Finish(*state);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  // Finishing destroys coroutine frames, whose locals may hold handles: walk a snapshot.
  std::vector<std::shared_ptr<RoutineState>> mine;
  for (auto& s : running_)
    if (!s->done && s->owner == owner)
      mine.push_back(s);
  for (auto& s : mine)
    Finish(*s);
}

void RoutineScheduler::StopAll() {
  auto all = running_;
  for (auto& s : all)
    if (!s->done)
      Finish(*s);
  running_.clear();
}

void RoutineScheduler::Compact() {
  running_.erase(std::remove_if(running_.begin(), running_.end(),
                                [](const std::shared_ptr<RoutineState>& s) { return s->done; }),
                 running_.end());
}

void RoutineScheduler::ResumeFrameWaits() {
  snapshot_.assign(running_.begin(), running_.end());
  for (auto& sp : snapshot_) {
    RoutineState& s = *sp;
    if (s.done || s.requestedFrame >= frame_)
      continue;
    bool ready = false;
    switch (s.kind) {
      case WaitKind::NextFrame:
        ready = true;
        break;
      case WaitKind::GameSeconds:
        ready = gameTime_ + kTimeSlack >= s.wakeAt;
        break;
      case WaitKind::RealSeconds:
        ready = realTime_ + kTimeSlack >= s.wakeAt;
        break;
      case WaitKind::Routine:
        ready = !s.waitingOn || s.waitingOn->done;
        break;
      default:
        break;
    }
    if (ready)
      Resume(s);
  }
  snapshot_.clear();
  Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
  snapshot_.assign(running_.begin(), running_.end());
  for (auto& sp : snapshot_) {
    RoutineState& s = *sp;
    if (!s.done && s.kind == WaitKind::EndOfFrame && s.requestedFrame <= frame_)
      Resume(s);
  }
  snapshot_.clear();
  Compact();
}

}  // namespace tb
