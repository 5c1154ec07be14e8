// SlicedTask: a Resumable worked out away from the frame. Where threads run it goes to its end on
// a worker; where they do not (the browser build) the owner's frame gives it a slice of a few
// milliseconds, so no frame waits for it. Cancel stops it at its next pause and drops its result.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/resumable.h"
#include "engine/platform/side_task.h"

namespace tb {

// Every SlicedTask started from now on runs in slices, threads or not (the app's
// --work-in-slices: the browser's way on the desktop).
inline bool& WorkInSlicesEverywhere() {
  static bool everywhere = false;
  return everywhere;
}

// A frame's share, in slices: a 60 Hz frame keeps most of its time for drawing. Zero gives a
// frame only the steps up to the work's next pause (tests that step work frame by frame).
inline std::chrono::microseconds& WorkSliceLength() {
  static std::chrono::microseconds length{6000};
  return length;
}

template <class T>
class SlicedTask {
 public:
  // On a worker: how often a cancel is looked for (at the work's next pause after it), so a
  // cancel waits no longer than this and one step of the work.
  static constexpr std::chrono::microseconds kWorkerSlice{1000};

  // Run in slices even where threads run (tests of the browser's way).
  bool forceSlices = false;

  SlicedTask() = default;
  SlicedTask(const SlicedTask&) = delete;
  SlicedTask& operator=(const SlicedTask&) = delete;
  ~SlicedTask() { Cancel(), Wait(); }

  // Starts `job` (made where its inputs were copied); work still running is cancelled first.
  void Start(Resumable<T> job) {
    Cancel();
    Wait();
    state_ = std::make_shared<State>();
    state_->job = std::move(job);
    sliced_ = forceSlices || WorkInSlicesEverywhere();
    slices_ = 0;
    spent_ = {};
    if (!sliced_) {
      std::shared_ptr<State> s = state_;
      sliced_ = !worker_.StartOnWorker([s] {
        while (!s->job.Resume(WorkSlice::Clock::now() + kWorkerSlice))
          if (s->cancelled.load(std::memory_order_relaxed))
            return;
      });
    }
  }

  // The frame's slice, where the work runs in slices; nothing on a worker.
  void Step() {
    if (!sliced_ || !state_ || state_->job.Done() || state_->cancelled)
      return;
    ++slices_;
    const std::chrono::microseconds length = WorkSliceLength();
    const WorkSlice::Clock::time_point start = WorkSlice::Clock::now();
    state_->job.Resume(length.count() > 0 ? start + length : WorkSlice::kEveryPause);
    spent_ += WorkSlice::Clock::now() - start;
  }

  // Started and its result not yet taken.
  bool Running() const { return state_ != nullptr; }
  // Its result can be taken without waiting.
  bool Finished() const {
    if (!state_)
      return false;
    if (!sliced_)
      return worker_.Finished();
    return state_->job.Done() || state_->cancelled;
  }
  // Slices given so far, and the time they took (0 on a worker).
  int Slices() const { return slices_; }
  double SlicesSeconds() const { return std::chrono::duration<double>(spent_).count(); }

  // Once finished: the result, or nothing when cancelled; rethrows what the work threw.
  std::optional<T> Take() {
    Wait();
    std::shared_ptr<State> s = std::move(state_);
    if (!s || s->cancelled || !s->job.Done())
      return std::nullopt;
    return s->job.Take();
  }

  // Stops the work at its next pause; its result is dropped.
  void Cancel() {
    if (state_)
      state_->cancelled = true;
  }

  // Waits for a worker to stop (at once in slices); a cancelled run is then dropped.
  void Wait() {
    if (worker_.Started())
      worker_.Wait();
    if (state_ && state_->cancelled)
      state_.reset();
  }

 private:
  struct State {
    Resumable<T> job;
    std::atomic<bool> cancelled{false};
  };

  SideTask worker_;
  std::shared_ptr<State> state_;  // the worker holds it too while it runs
  bool sliced_ = false;
  int slices_ = 0;
  WorkSlice::Clock::duration spent_{};
};

}  // namespace tb
