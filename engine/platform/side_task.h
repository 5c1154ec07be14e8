// SideTask: one piece of work run on a worker thread while the caller does something else (the
// app reads its content while the window opens). Wait joins it and rethrows what it threw. Where
// threads cannot start (a browser build without them) Start runs the work on the spot.
#pragma once

#include <atomic>
#include <exception>
#include <functional>

struct SDL_Thread;

namespace tb {

class SideTask {
 public:
  SideTask() = default;
  // Waits for work still running; what it threw is dropped.
  ~SideTask();
  SideTask(const SideTask&) = delete;
  SideTask& operator=(const SideTask&) = delete;

  // The work must not touch what the caller uses until Wait returns.
  void Start(std::function<void()> work);
  // As Start, but only on a worker: false, with nothing run, where no thread can start.
  bool StartOnWorker(std::function<void()> work);
  // Returns once the work has ended; rethrows its exception, if any.
  void Wait();
  // The work has ended (Wait then returns at once); false before any Start.
  bool Finished() const { return finished_.load(std::memory_order_acquire); }
  // Work started and not yet waited for.
  bool Started() const { return started_; }

 private:
  static int Run(void* self);
  void Join();

  std::function<void()> work_;
  std::exception_ptr error_;
  SDL_Thread* thread_ = nullptr;
  std::atomic<bool> finished_{false};
  bool started_ = false;
};

}  // namespace tb
