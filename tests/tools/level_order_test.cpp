// The level checker's order rule: a set of levels whose figure falls by more than the game's step
// from one level to the next, or whose last third is no harder than its first, fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/level_check/level_order.h"

namespace tb::levelcheck {
namespace {

std::vector<GradedLevel> Levels(const std::vector<int>& figures) {
  std::vector<GradedLevel> levels;
  for (int f : figures)
    levels.push_back({"L" + std::to_string(levels.size() + 1), f});
  return levels;
}

TEST(LevelOrder, FallsBeyondTheStepAndFlatThirdsFail) {
  struct Case {
    const char* what;
    std::vector<int> figures;
    OrderStep step;
    int faults;
    std::string names;  // a fault names this
  };
  const std::vector<Case> cases = {
      {"rising", {1, 2, 3, 4, 5, 6}, {1, 0}, 0, ""},
      {"a fall of one move is allowed", {2, 3, 2, 4, 5, 6}, {1, 0}, 0, ""},
      {"a fall of two moves is not",
       {2, 4, 2, 4, 5, 6},
       {1, 0},
       1,
       "L3 (2) falls from L2 (4) by 2"},
      {"a share of the level before", {10, 20, 16, 22, 25, 30}, {1, 20}, 0, ""},
      {"more than the share", {10, 20, 15, 22, 25, 30}, {1, 20}, 1, "L3 (15) falls from L2 (20)"},
      {"the larger of the two", {3, 4, 2, 5, 6, 7}, {2, 20}, 0, ""},
      {"flat levels are no harder at the end", {6, 6, 6, 6, 6, 6}, {1, 0}, 1, "average 6.0"},
      {"a hard start and an easy end", {5, 9, 4, 6, 5, 5}, {9, 0}, 1, "no harder than the first"},
      {"misordered twice and flat", {4, 1, 4, 1, 4, 1}, {1, 0}, 4, "L2 (1) falls"},
      {"two levels have no thirds", {5, 5}, {1, 0}, 0, ""},
      {"one level", {7}, {1, 0}, 0, ""},
      {"three levels compare the ends", {5, 5, 5}, {1, 0}, 1, "the last 1 level(s)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OrderReport report = CheckOrder(Levels(c.figures), c.step);
    EXPECT_EQ(static_cast<int>(report.faults.size()), c.faults);
    if (!c.names.empty()) {
      std::string all;
      for (const std::string& f : report.faults)
        all += f + "\n";
      EXPECT_NE(all.find(c.names), std::string::npos) << all;
    }
  }
}

TEST(LevelOrder, ThirdsAreTheFirstAndLastFloorOfAThird) {
  const OrderReport report = CheckOrder(Levels({1, 2, 3, 4, 5, 6, 7}), {1, 0});
  EXPECT_TRUE(report.faults.empty());
  ASSERT_TRUE(report.thirdsCompared);
  EXPECT_DOUBLE_EQ(report.firstThirdMean, 1.5);  // levels 1 and 2
  EXPECT_DOUBLE_EQ(report.lastThirdMean, 6.5);   // levels 6 and 7
}

}  // namespace
}  // namespace tb::levelcheck
