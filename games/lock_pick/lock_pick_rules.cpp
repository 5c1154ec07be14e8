// The lock pick rules: tap neighbours and a breadth-first search over a row's states.
#include "games/lock_pick/lock_pick_rules.h"

#include <algorithm>
#include <deque>

namespace tb::lockpick {

std::vector<int> TapNeighbours(int pinCount, int index) {
  std::vector<int> out;
  if (index < 0 || index >= pinCount)
    return out;
  if (index - 1 >= 0)
    out.push_back(index - 1);
  if (index + 1 < pinCount)
    out.push_back(index + 1);
  return out;
}

// For four pins and index 1 the bits 0, 1 and 2 are set, giving 7.
RowMask TapMask(int pinCount, int index) {
  if (index < 0 || index >= pinCount)
    return 0;
  RowMask mask = RowMask{1} << index;
  for (int n : TapNeighbours(pinCount, index))
    mask |= RowMask{1} << n;
  return mask;
}

// XOR makes taps independent of order, and a second tap on the same pin undoes the first.
RowMask ApplyTap(RowMask down, int pinCount, int index) {
  return down ^ TapMask(pinCount, index);
}

RowMask PatternDownMask(const std::vector<int>& indexes) {
  RowMask mask = 0;
  // Positions outside 0 to 31 are skipped, as shifting by them would be undefined.
  for (int p : indexes)
    if (p >= 0 && p < 32)
      mask ^= RowMask{1} << p;
  return mask;
}

RowMask AllDown(int pinCount) {
  // Shifting a 32-bit mask by 32 is undefined, hence the separate case. Four pins give 15.
  return pinCount >= 32 ? ~RowMask{0} : (RowMask{1} << pinCount) - 1;
}

std::optional<std::vector<int>> ShortestSolution(int pinCount, RowMask down) {
  if (pinCount <= 0 || pinCount > kMaxSolverPins)
    return std::nullopt;
  const RowMask goal = AllDown(pinCount);
  // Stray bits above the row would index past the tables below.
  down &= goal;
  const size_t states = size_t{1} << pinCount;
  // How each state was reached: the previous state and the tap, -1 while unseen.
  std::vector<int> tapInto(states, -1);
  std::vector<RowMask> from(states, 0);
  std::vector<bool> seen(states, false);
  std::deque<RowMask> queue{down};
  seen[down] = true;
  while (!queue.empty()) {
    const RowMask s = queue.front();
    queue.pop_front();
    if (s == goal) {
      std::vector<int> taps;
      // Walks back from the goal and stops at the start state, whose tapInto is still -1.
      for (RowMask at = s; at != down; at = from[at])
        taps.push_back(tapInto[at]);
      // Sorting is harmless because the order of taps does not matter.
      std::sort(taps.begin(), taps.end());
      return taps;
    }
    for (int i = 0; i < pinCount; ++i) {
      const RowMask next = ApplyTap(s, pinCount, i);
      if (seen[next])
        continue;
      // Marking on entry keeps the first, shortest way into each state.
      seen[next] = true;
      from[next] = s;
      tapInto[next] = i;
      queue.push_back(next);
    }
  }
  // With two pins either tap flips both, so one down and one up never becomes both down.
  return std::nullopt;
}

}  // namespace tb::lockpick
