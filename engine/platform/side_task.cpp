// A worker thread for one piece of work, with its exception carried back to the caller.
#include "engine/platform/side_task.h"

#include <SDL.h>

#include <utility>

namespace tb {

SideTask::~SideTask() {
  Join();
}

int SideTask::Run(void* self) {
  auto* task = static_cast<SideTask*>(self);
  try {
    task->work_();
  } catch (...) {
    task->error_ = std::current_exception();
  }
  task->finished_.store(true, std::memory_order_release);
  return 0;
}

void SideTask::Start(std::function<void()> work) {
  if (StartOnWorker(std::move(work)))
    return;
  started_ = true;
  Run(this);  // no threads here: the work is done before Start returns
}

bool SideTask::StartOnWorker(std::function<void()> work) {
  Join();
  work_ = std::move(work);
  error_ = nullptr;
  finished_.store(false, std::memory_order_relaxed);
  // SDL makes this thread's error slot on first use, unguarded: make it here, before the worker
  // can race to it.
  SDL_ClearError();
  thread_ = SDL_CreateThread(&SideTask::Run, "tb_side_task", this);
  started_ = thread_ != nullptr;
  return started_;
}

void SideTask::Join() {
  if (thread_) {
    SDL_WaitThread(thread_, nullptr);
    thread_ = nullptr;
  }
}

void SideTask::Wait() {
  Join();
  started_ = false;
  if (std::exception_ptr error = std::exchange(error_, nullptr))
    std::rethrow_exception(error);
}

}  // namespace tb
