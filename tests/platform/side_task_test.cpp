// Work on a side thread: done by the time Wait returns, its exception thrown from Wait, and never
// left running past the task's end.
#include "engine/platform/side_task.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "engine/core/data_asset.h"

namespace tb::test {
namespace {

TEST(SideTaskTest, WorkRunsBesideTheCallerAndItsErrorComesBackFromWait) {
  SideTask task;
  const SDL_threadID caller = SDL_ThreadID();
  SDL_threadID worker = caller;
  int result = 0;
  task.Start([&] {
    worker = SDL_ThreadID();
    result = 42;
  });
  task.Wait();
  EXPECT_EQ(result, 42);
  EXPECT_NE(worker, caller);

  task.Start([] { throw ContentError("catalogue.json: field \"games\": expected an array"); });
  try {
    task.Wait();
    ADD_FAILURE() << "Wait returned without the work's error";
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "catalogue.json: field \"games\": expected an array");
  }
  EXPECT_NO_THROW(task.Wait());  // said once
}

TEST(SideTaskTest, EndingTheTaskWaitsForItsWork) {
  std::atomic<bool> done{false};
  {
    SideTask task;
    task.Start([&] {
      SDL_Delay(30);
      done = true;
    });
  }
  EXPECT_TRUE(done);
}

TEST(SideTaskTest, FinishedTellsWithoutWaitingWhenTheWorkHasEnded) {
  SideTask task;
  EXPECT_FALSE(task.Finished());
  EXPECT_FALSE(task.Started());
  std::atomic<bool> go{false};
  int result = 0;
  task.Start([&] {
    while (!go.load())
      SDL_Delay(1);
    result = 7;
  });
  EXPECT_TRUE(task.Started());
  EXPECT_FALSE(task.Finished());  // the work is held until `go`
  go = true;
  while (!task.Finished())
    SDL_Delay(1);
  EXPECT_EQ(result, 7);  // what the work wrote is seen once Finished says so
  task.Wait();
  EXPECT_FALSE(task.Started());
}

}  // namespace
}  // namespace tb::test
