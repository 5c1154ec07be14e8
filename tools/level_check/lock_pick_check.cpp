// Lock pick levels: the two rows are independent, so every start pattern must be solvable on a
// row by itself; reports each pattern's shortest solution and the worst start over both rows.
#include <algorithm>
#include <string>
#include <vector>

#include "content/lock_pick/lock_pick_levels.h"
#include "games/lock_pick/lock_pick_rules.h"
#include "tools/level_check/level_check.h"

namespace tb::levelcheck {
namespace {

std::string Taps(const std::vector<int>& taps) {
  std::string out = "taps";
  for (int t : taps)
    out += " " + std::to_string(t);
  return out;
}

std::vector<LevelResult> CheckLockPick() {
  const LockPickLevels levels = LoadLockPickLevels(LockPickLevelsPath());
  std::vector<LevelResult> results;
  std::vector<int> lengths;
  bool allSolvable = true;
  for (const LockPickPattern& p : levels.patterns) {
    LevelResult r;
    r.level = p.name;
    const lockpick::RowMask start = lockpick::PatternDownMask(p.indexes);
    const auto solution = lockpick::ShortestSolution(levels.pinsPerRow, start);
    if (!solution) {
      r.detail = "no taps bring every pin of the row down";
      allSolvable = false;
    } else if (solution->empty()) {
      // The row would start open: half the lock solved for free.
      r.detail = "the pattern leaves the whole row down already";
      allSolvable = false;
    } else {
      r.solvable = true;
      r.shortest = static_cast<int>(solution->size());
      r.detail = Taps(*solution);
      lengths.push_back(r.shortest);
    }
    results.push_back(r);
  }
  if (allSolvable) {
    // Row 2 never gets row 1's pattern, so the worst start is the two longest patterns.
    std::sort(lengths.rbegin(), lengths.rend());
    LevelResult worst;
    worst.level = "worst start, both rows";
    worst.solvable = lengths.size() >= 2;
    worst.shortest = worst.solvable ? lengths[0] + lengths[1] : -1;
    worst.detail = worst.solvable ? "" : "fewer than two patterns";
    results.push_back(worst);
  }
  return results;
}

const bool kRegistered = Register("lock_pick", CheckLockPick);

}  // namespace
}  // namespace tb::levelcheck
