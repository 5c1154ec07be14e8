// The order a game's levels are met in: each level is graded by one figure (its shortest
// solution, as the game's checker reports it), and the levels must get harder as a player goes.
// From one level to the next the figure may fall by at most the game's step, and the last third
// of the levels must be harder on average than the first third (a game with fewer than three
// levels has no thirds to compare).
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace tb::levelcheck {

// How far the figure may fall from one level to the next: the larger of a number of moves and
// a share of the level before.
struct OrderStep {
  int moves = 1;
  int percent = 0;
};

inline int AllowedFall(const OrderStep& step, int previous) {
  return std::max(step.moves, previous * step.percent / 100);
}

inline std::string StepText(const OrderStep& step) {
  std::string text = std::to_string(step.moves) + " move(s)";
  if (step.percent > 0)
    text += " or " + std::to_string(step.percent) + " %";
  return text;
}

struct GradedLevel {
  std::string level;
  int figure = 0;
};

struct OrderReport {
  std::vector<std::string> faults;  // empty when the order holds
  double firstThirdMean = 0;
  double lastThirdMean = 0;
  bool thirdsCompared = false;
};

inline double MeanOf(const std::vector<GradedLevel>& levels, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count; ++i)
    sum += levels[i].figure;
  return count == 0 ? 0 : sum / static_cast<double>(count);
}

inline OrderReport CheckOrder(const std::vector<GradedLevel>& levels, const OrderStep& step) {
  OrderReport report;
  for (size_t i = 1; i < levels.size(); ++i) {
    const int before = levels[i - 1].figure, now = levels[i].figure;
    if (before - now > AllowedFall(step, before))
      report.faults.push_back(levels[i].level + " (" + std::to_string(now) + ") falls from " +
                              levels[i - 1].level + " (" + std::to_string(before) + ") by " +
                              std::to_string(before - now) + ", more than " + StepText(step));
  }
  const size_t third = levels.size() / 3;
  if (third == 0)
    return report;
  report.thirdsCompared = true;
  report.firstThirdMean = MeanOf(levels, 0, third);
  report.lastThirdMean = MeanOf(levels, levels.size() - third, third);
  if (!(report.lastThirdMean > report.firstThirdMean)) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "the last %zu level(s) average %.1f, no harder than the first %zu (%.1f)", third,
                  report.lastThirdMean, third, report.firstThirdMean);
    report.faults.push_back(text);
  }
  return report;
}

}  // namespace tb::levelcheck
