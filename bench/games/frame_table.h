// The benchmark's table: per screen, the median cost of a frame's logic, draw lists and
// presentation, the median over several rounds, with the logic and draw lists as a share of a
// 60 Hz frame.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/games/game_tour.h"

namespace tb::bench {

inline constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

struct RowSummary {
  std::string name;
  size_t frames = 0;
  double logic = 0, lists = 0, present = 0;  // median per frame, seconds
  double worst = 0;                          // the slowest frame's logic + lists
  double open = 0;                           // logic + lists of the frame that built the game
  size_t spriteBytes = 0, textBytes = 0;     // the largest frame working sets
  double Share() const { return (logic + lists) / kFrameBudgetSeconds; }
};

class FrameTable {
 public:
  // Adds one round's rows; rows keep the order they first came in.
  void Add(const TourResult& round);
  std::vector<RowSummary> Summaries() const;
  void Print(std::FILE* out) const;

 private:
  std::vector<std::string> order_;
  std::map<std::string, std::vector<RowSummary>> rounds_;
};

}  // namespace tb::bench
