// The rotator's solver: fewest turns from a wheel state to every item on, with a given set of
// turn buttons. Each turn flips the item it lands on, so not every start can be won with every
// set of buttons; the search walks every (index, states) pair of the wheel.
#pragma once

#include <optional>
#include <vector>

#include "games/rotator/rotator_rules.h"

namespace tb::rotator {

// Wheels with more items are not searched (the search holds items x 2^items states).
inline constexpr int kMaxSolverItems = 16;

// Fewest turns from every state to a turn that ends with every item on, over `counters` (the
// buttons' step counts). The table is indexed by StateIndex; -1 where no turns can win.
class TurnTable {
 public:
  TurnTable(int itemCount, std::vector<int> counters);

  int ItemCount() const { return itemCount_; }
  // Fewest turns that win from `start`. The win is only tested when a turn ends, so a start
  // with every item on still needs turns that end with every item on again. -1: none does.
  int FewestTurns(WheelState start) const;
  // One shortest list of step counts that wins from `start`; nullopt when none does.
  std::optional<std::vector<int>> ShortestTurns(WheelState start) const;

 private:
  size_t StateIndex(WheelState s) const;
  int Distance(WheelState s) const { return distance_[StateIndex(s)]; }

  int itemCount_;
  std::vector<int> counters_;
  std::vector<int> distance_;  // turns from a state reached by a turn to the win
};

}  // namespace tb::rotator
