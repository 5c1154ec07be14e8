// Work that stops part way and goes on later: in slices it computes what it computes in one go,
// an inner piece of work pauses its outer one, errors come back from Take, and work dropped part
// way is torn down.
#include "engine/core/resumable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace tb::test {
namespace {

// The sum of 1..n, one pause an item; a step past `failAt` throws.
Resumable<long> SumTo(int n, int failAt = -1) {
  long sum = 0;
  for (int i = 1; i <= n; ++i) {
    co_await PauseIfDue{};
    if (i == failAt)
      throw std::runtime_error("step " + std::to_string(i));
    sum += i;
  }
  co_return sum;
}

// Sums of 1..k for every k in `ns`, each an inner piece of work, with a pause between them.
Resumable<std::vector<long>> Sums(std::vector<int> ns) {
  std::vector<long> out;
  for (int n : ns) {
    out.push_back(co_await SumTo(n));
    co_await PauseIfDue{};
  }
  co_return out;
}

int Resumes(Resumable<std::vector<long>>& work) {
  int resumes = 1;
  while (!work.Resume(WorkSlice::kEveryPause))
    ++resumes;
  return resumes;
}

TEST(ResumableTest, InSlicesItComputesWhatItComputesInOneGoAndInnerWorkPausesTheOuter) {
  const std::vector<int> ns = {3, 0, 5};
  const std::vector<long> whole = Sums(ns).RunToEnd();
  EXPECT_EQ(whole, (std::vector<long>{6, 0, 15}));

  Resumable<std::vector<long>> sliced = Sums(ns);
  // One pause an item of each inner sum and one after each: 3 + 1 + 0 + 1 + 5 + 1, and the end.
  EXPECT_EQ(Resumes(sliced), 12);
  EXPECT_EQ(sliced.Take(), whole);

  // A slice with time to spare runs to the end at once.
  Resumable<std::vector<long>> roomy = Sums(ns);
  EXPECT_TRUE(roomy.Resume(WorkSlice::Clock::now() + std::chrono::seconds(10)));
  EXPECT_EQ(roomy.Take(), whole);
  // A slice already over stops at the first place it passes.
  Resumable<long> late = SumTo(4);
  EXPECT_FALSE(late.Resume(WorkSlice::Clock::now() - std::chrono::seconds(1)));
  EXPECT_FALSE(late.Done());
}

TEST(ResumableTest, AnErrorInInnerWorkComesBackFromTheOuterOnesTake) {
  auto outer = [](int failAt) -> Resumable<long> {
    const long a = co_await SumTo(2);
    const long b = co_await SumTo(4, failAt);
    co_return a + b;
  };
  Resumable<long> work = outer(3);
  while (!work.Resume(WorkSlice::kEveryPause)) {
  }
  try {
    work.Take();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "step 3");
  }
  EXPECT_EQ(outer(-1).RunToEnd(), 13);
}

TEST(ResumableTest, WorkDroppedPartWayTearsDownWhatItHeld) {
  struct Held {
    int* alive;
    explicit Held(int* a) : alive(a) { ++*alive; }
    Held(const Held&) = delete;
    ~Held() { --*alive; }
  };
  int alive = 0;
  auto inner = [](int* count) -> Resumable<int> {
    Held h(count);
    for (;;)
      co_await PauseIfDue{};
  };
  auto outer = [&](int* count) -> Resumable<int> {
    Held h(count);
    co_return co_await inner(count);
  };
  {
    Resumable<int> work = outer(&alive);
    EXPECT_EQ(alive, 0) << "nothing runs before the first resume";
    EXPECT_FALSE(work.Resume(WorkSlice::kEveryPause));
    EXPECT_FALSE(work.Resume(WorkSlice::kEveryPause));
    EXPECT_EQ(alive, 2);
  }
  EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace tb::test
