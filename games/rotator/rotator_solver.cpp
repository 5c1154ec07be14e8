// Breadth-first search backwards from the won states: a state just reached by a turn with every
// item on needs no more turns.
#include "games/rotator/rotator_solver.h"

#include <deque>

namespace tb::rotator {

TurnTable::TurnTable(int itemCount, std::vector<int> counters)
    : itemCount_(itemCount), counters_(std::move(counters)) {
  if (itemCount_ < 1 || itemCount_ > kMaxSolverItems)
    return;
  const ItemMask all = AllOn(itemCount_);
  distance_.assign(static_cast<size_t>(itemCount_) << itemCount_, -1);
  std::deque<WheelState> queue;
  for (int i = 0; i < itemCount_; ++i) {
    distance_[StateIndex({i, all})] = 0;
    queue.push_back({i, all});
  }
  while (!queue.empty()) {
    const WheelState s = queue.front();
    queue.pop_front();
    const int d = Distance(s);
    // The turn that led here landed on s.index and flipped it; it started at the index the
    // counter moves back to.
    for (int counter : counters_) {
      const WheelState before{IndexAfterTurn(s.index, -counter, itemCount_ - 1),
                              s.on ^ (ItemMask{1} << s.index)};
      int& seen = distance_[StateIndex(before)];
      if (seen >= 0)
        continue;
      seen = d + 1;
      queue.push_back(before);
    }
  }
}

size_t TurnTable::StateIndex(WheelState s) const {
  return (static_cast<size_t>(s.index) << itemCount_) | s.on;
}

int TurnTable::FewestTurns(WheelState start) const {
  if (distance_.empty() || start.index < 0 || start.index >= itemCount_ ||
      (start.on & ~AllOn(itemCount_)) != 0)
    return -1;
  if (start.on != AllOn(itemCount_))
    return Distance(start);
  // Already all on, but not won: the best first turn, then on from there.
  int best = -1;
  for (int counter : counters_) {
    const int rest = Distance(ApplyTurn(start, counter, itemCount_));
    if (rest >= 0 && (best < 0 || rest + 1 < best))
      best = rest + 1;
  }
  return best;
}

std::optional<std::vector<int>> TurnTable::ShortestTurns(WheelState start) const {
  int left = FewestTurns(start);
  if (left < 0)
    return std::nullopt;
  std::vector<int> turns;
  WheelState s = start;
  // Each step takes a turn that brings the remaining distance down by one.
  while (left > 0) {
    bool stepped = false;
    for (int counter : counters_) {
      const WheelState next = ApplyTurn(s, counter, itemCount_);
      if (Distance(next) == left - 1) {
        turns.push_back(counter);
        s = next;
        --left;
        stepped = true;
        break;
      }
    }
    if (!stepped)
      return std::nullopt;  // cannot happen with a consistent table
  }
  return turns;
}

}  // namespace tb::rotator
