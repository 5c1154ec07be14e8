// Work away from the frame: in slices a frame at a time where threads are not used, to its end
// on a worker where they are; the same answer either way, and a cancel stops it at its next
// pause and drops its answer.
#include "engine/platform/sliced_task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace tb::test {
namespace {

// `steps` steps of at least a millisecond each, a pause after each; then the steps taken.
Resumable<int> Busy(int steps) {
  int taken = 0;
  for (int i = 0; i < steps; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++taken;
    co_await PauseIfDue{};
  }
  co_return taken;
}

// Pauses until told to end.
Resumable<int> UntilTold(const std::atomic<bool>* end) {
  while (!end->load())
    co_await PauseIfDue{};
  co_return 1;
}

TEST(SlicedTaskTest, InSlicesEachFrameTakesAFewMillisecondsUntilTheAnswer) {
  SlicedTask<int> task;
  task.forceSlices = true;
  task.Start(Busy(40));
  ASSERT_TRUE(task.Running());
  int frames = 0;  // Start runs nothing: each frame's Step gives a slice
  while (!task.Finished()) {
    task.Step();
    ASSERT_LT(++frames, 1000);
  }
  // A slice ends at the first pause past its share, and a step takes a millisecond or more:
  // no slice holds more than the share's milliseconds of steps, and one more.
  const int perSlice =
      static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(WorkSliceLength()).count()) +
      1;
  EXPECT_GE(frames, (40 + perSlice - 1) / perSlice);
  EXPECT_EQ(task.Slices(), frames);
  EXPECT_EQ(task.Take(), std::optional<int>(40));
  EXPECT_FALSE(task.Running());
}

TEST(SlicedTaskTest, OnAWorkerTheFrameIsNotGivenToItAndTakeWaitsForTheAnswer) {
  SlicedTask<int> task;
  std::atomic<bool> end{false};
  task.Start(UntilTold(&end));
  task.Step();  // a frame: nothing to do on a worker
  EXPECT_EQ(task.Slices(), 0);
  EXPECT_FALSE(task.Finished());
  end = true;
  EXPECT_EQ(task.Take(), std::optional<int>(1));
}

TEST(SlicedTaskTest, ACancelStopsTheWorkAtItsNextPauseAndDropsItsAnswer) {
  for (const bool slices : {true, false}) {
    SCOPED_TRACE(slices ? "in slices" : "on a worker");
    std::atomic<bool> never{false};
    SlicedTask<int> task;
    task.forceSlices = slices;
    task.Start(UntilTold(&never));
    task.Step();
    task.Cancel();
    task.Wait();  // would never return if the work went on
    EXPECT_EQ(task.Take(), std::nullopt);
    EXPECT_FALSE(task.Running());
    // The task takes new work after a cancel.
    task.Start(Busy(1));
    while (!task.Finished())
      task.Step();
    EXPECT_TRUE(task.Take().has_value());
  }
}

}  // namespace
}  // namespace tb::test
