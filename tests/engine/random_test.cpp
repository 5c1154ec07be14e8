// Random: pinned outputs for fixed seeds (they guard the mapping across platforms), bounds,
// reachability and empty ranges.
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

namespace tb {
namespace {

// These values are what every platform must deal for these seeds; a change here changes games.
TEST(Random, GoldenValuesForFixedSeeds) {
  Random raw(0);
  // Three successive draws are pinned, so both the mapping from the seed and the step from one
  // state to the next are covered.
  EXPECT_EQ(raw.NextU64(), 0x99ec5f36cb75f2b4ull);
  EXPECT_EQ(raw.NextU64(), 0xbf6e1f784956452aull);
  EXPECT_EQ(raw.NextU64(), 0x1a5f849d4933e6e0ull);

  struct Case {
    int a, b;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {0, 1000, {878, 88, 706, 89, 879, 718, 139, 461, 366, 316}},
      {-5, 5, {3, 3, 1, 4, 4, 3, 4, -4, 1, 1}},
      {INT_MIN, INT_MAX, {1369766385, 1538334755, -1879297867, -1098848254}},
  };
  for (const Case& c : cases) {
    // A fresh generator per case keeps the rows independent: adding or reordering cases leaves the
    // other expected lists valid.
    Random random(20240607);
    std::vector<int> got;
    // The expected list sets the number of draws, so the full-width case checks four values where
    // the others check ten.
    for (size_t i = 0; i < c.expected.size(); ++i) {
      got.push_back(random.Range(c.a, c.b));
    }
    EXPECT_EQ(got, c.expected) << "range [" << c.a << ", " << c.b << ")";
  }

  Random value(1);
  // The divisor is 2^24 and the numerator is below it, so a float holds the quotient exactly and
  // plain equality is sound.
  EXPECT_EQ(value.Value(), 11793071.0f / 16777216.0f);
  EXPECT_EQ(value.Value(), 8731477.0f / 16777216.0f);
}

TEST(Random, DrawsStayInBoundsAndReachEveryValue) {
  struct Case {
    int a, b;
  };
  // Ranges are half-open: {-3, 2} can give -3 to 1, five values, and the last case stops at
  // INT_MAX - 1.
  const Case cases[] = {{0, 2}, {0, 7}, {-3, 2}, {-10, -4}, {100, 103}, {INT_MAX - 3, INT_MAX}};
  for (const Case& c : cases) {
    Random random(99);
    std::map<int, int> seen;
    for (int i = 0; i < 4000; ++i) {
      const int v = random.Range(c.a, c.b);
      ASSERT_GE(v, c.a);
      ASSERT_LT(v, c.b);
      ++seen[v];
    }
    // Bounds were asserted on each draw, so as many distinct keys as the range is wide means no
    // value was missed.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.b - c.a)) << "[" << c.a << ", " << c.b << ")";
    // Roughly even: each value within 25% of its share.
    const double share = 4000.0 / (c.b - c.a);
    for (const auto& [v, count] : seen) {
      // For {0, 7} the share is about 571, so counts from 429 to 714 pass.
      EXPECT_NEAR(count, share, share * 0.25) << "value " << v;
    }
  }
  Random wide(5);
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    // This width, 2^32 - 1, does not fit in an int, so a signed b - a would overflow.
    const int v = wide.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(Random, EmptyOrReversedRangeReturnsA) {
  Random random(3);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_EQ(random.Range(-1, -8), -1);
  // A width of one is not empty, yet 4 is its only possible result.
  EXPECT_EQ(random.Range(4, 5), 4);
}

TEST(Random, ValueIsInUnitIntervalAndSeedsReproduce) {
  Random random(11);
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    sum += v;
  }
  // The mean of 10000 uniform draws strays by roughly 0.003, so 0.02 leaves ample room.
  EXPECT_NEAR(sum / 10000, 0.5, 0.02);

  Random::SeedGlobal(42);
  const int first = Random::Global().Range(0, 1 << 30);
  const uint64_t next = Random::Global().NextU64();
  // Reseeding must rewind the shared generator fully; the draws are then repeated in the same
  // order, since each one advances it.
  Random::SeedGlobal(42);
  EXPECT_EQ(Random::Global().Range(0, 1 << 30), first);
  EXPECT_EQ(Random::Global().NextU64(), next);
  EXPECT_NE(Random(1).NextU64(), Random(2).NextU64());
}

}  // namespace
}  // namespace tb
