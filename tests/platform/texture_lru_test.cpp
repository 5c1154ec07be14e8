// The render caches' bookkeeping: least recently used goes first past either limit, the newest
// always stays, room is made ahead of a new value, every dropped value is released once, and a
// frame's working set counts each value it used once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/texture_lru.h"

namespace tb::test {
namespace {

std::vector<int> released;

void Release(int& value) {
  released.push_back(value);
}

class TextureLruTest : public ::testing::Test {
 protected:
  void SetUp() override { released.clear(); }
};

TEST_F(TextureLruTest, DropsTheLeastRecentlyUsedPastEitherLimit) {
  TextureLru<int> lru(Release, 2, 1000);
  lru.Insert("a", 1, 10);
  lru.Insert("b", 2, 10);
  ASSERT_NE(lru.Find("a"), nullptr);  // a is now newer than b
  lru.Insert("c", 3, 10);
  EXPECT_EQ(released, std::vector<int>{2});
  EXPECT_EQ(lru.Find("b"), nullptr);
  EXPECT_EQ(*lru.Find("a"), 1);
  EXPECT_EQ(lru.Count(), 2u);
  EXPECT_EQ(lru.Bytes(), 20u);

  // Bytes: a value larger than the limit stays alone, as the newest.
  lru.SetLimits(10, 25);
  EXPECT_EQ(lru.Count(), 2u);
  lru.Insert("big", 4, 100);
  EXPECT_EQ(released, (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(lru.Count(), 1u);
  EXPECT_EQ(lru.Bytes(), 100u);

  // Lower limits take effect at once.
  lru.SetLimits(10, 1000);
  lru.Insert("d", 5, 10);
  lru.SetLimits(1, 1000);
  EXPECT_EQ(released.back(), 4);
  EXPECT_EQ(*lru.Find("d"), 5);
}

TEST_F(TextureLruTest, MakesRoomForANewValueBeforeItExists) {
  TextureLru<int> lru(Release, 3, 100);
  lru.Insert("a", 1, 40);
  lru.Insert("b", 2, 40);
  lru.Find("a");  // b is the oldest now
  lru.MakeRoom(30);
  EXPECT_EQ(released, std::vector<int>{2});
  EXPECT_EQ(lru.Bytes(), 40u);
  lru.Insert("c", 3, 30);  // fits: nothing more goes
  EXPECT_EQ(released, std::vector<int>{2});
  EXPECT_EQ(lru.Bytes(), 70u);

  // The count limit too: a third value fits, a fourth needs room.
  lru.MakeRoom(0);
  EXPECT_EQ(lru.Count(), 2u);
  lru.Insert("d", 4, 0);
  lru.MakeRoom(0);
  EXPECT_EQ(released, (std::vector<int>{2, 1}));

  // A value larger than the limit: everything goes, and it is still taken in.
  lru.MakeRoom(500);
  EXPECT_EQ(lru.Count(), 0u);
  EXPECT_EQ(lru.Bytes(), 0u);
  lru.Insert("big", 5, 500);
  EXPECT_EQ(*lru.Find("big"), 5);
  EXPECT_EQ(released, (std::vector<int>{2, 1, 3, 4}));
}

TEST_F(TextureLruTest, ReleasesWhatItHoldsWhenDestroyed) {
  {
    TextureLru<int> lru(Release, 8, 1000);
    lru.Insert("a", 1, 1);
    lru.Insert("b", 2, 1);
  }
  EXPECT_EQ(released.size(), 2u);
}

TEST_F(TextureLruTest, CountsEachValueAFrameUsesOnce) {
  TextureLru<int> lru(Release, 3, 1000);
  lru.Insert("a", 1, 10);
  lru.Insert("b", 2, 20);
  lru.BeginFrame();
  EXPECT_EQ(lru.FrameCount(), 0u);
  lru.Find("a");
  lru.Find("a");
  lru.Insert("c", 3, 30);
  EXPECT_EQ(lru.FrameCount(), 2u);
  EXPECT_EQ(lru.FrameBytes(), 40u);
  lru.Find("missing");
  EXPECT_EQ(lru.FrameCount(), 2u);

  // Dropping a value the frame used takes it out of the frame's set: b goes first (unused
  // this frame), then a.
  lru.Insert("d", 4, 1);
  EXPECT_EQ(released, std::vector<int>{2});
  EXPECT_EQ(lru.FrameBytes(), 41u);
  lru.Insert("e", 5, 1);
  EXPECT_EQ(released, (std::vector<int>{2, 1}));
  EXPECT_EQ(lru.FrameCount(), 3u);
  EXPECT_EQ(lru.FrameBytes(), 32u);

  lru.BeginFrame();
  lru.Find("e");
  EXPECT_EQ(lru.FrameCount(), 1u);
  EXPECT_EQ(lru.FrameBytes(), 1u);
}

// A painter that looks a whole frame up before drawing it needs what the frame used to outlive
// its eviction until the frame ends; what the frame did not use still goes at once.
TEST_F(TextureLruTest, KeepsWhatTheFrameUsedUntilItEnds) {
  TextureLru<int> lru(Release, 2, 1000);
  lru.KeepFrameValuesUntilEndFrame(true);
  lru.Insert("a", 1, 10);
  lru.Insert("b", 2, 10);
  lru.BeginFrame();
  lru.Find("b");
  lru.Insert("c", 3, 10);  // a goes: this frame has not used it
  EXPECT_EQ(released, std::vector<int>{1});
  lru.Insert("d", 4, 10);  // b goes from the cache, but this frame drew it
  EXPECT_EQ(released, std::vector<int>{1});
  EXPECT_EQ(lru.Find("b"), nullptr);
  EXPECT_EQ(lru.Count(), 2u);
  lru.EndFrame();
  EXPECT_EQ(released, (std::vector<int>{1, 2}));
  lru.EndFrame();  // once only
  EXPECT_EQ(released, (std::vector<int>{1, 2}));

  // A frame that is not ended is ended by the next one, or by the cache's end.
  lru.BeginFrame();
  lru.Find("c");
  lru.Insert("e", 5, 10);  // drops d (unused), then nothing else
  lru.Insert("f", 6, 10);  // drops c, which this frame used
  EXPECT_EQ(released, (std::vector<int>{1, 2, 4}));
  lru.BeginFrame();
  EXPECT_EQ(released, (std::vector<int>{1, 2, 4, 3}));
  {
    TextureLru<int> other(Release, 1, 1000);
    other.KeepFrameValuesUntilEndFrame(true);
    other.Insert("x", 7, 1);
    other.Insert("y", 8, 1);  // x was used by this (first) frame: kept
    EXPECT_EQ(released.back(), 3);
  }
  EXPECT_EQ(released, (std::vector<int>{1, 2, 4, 3, 7, 8}));
}

}  // namespace
}  // namespace tb::test
