// Lock pick levels: the two rows are independent, so every start pattern must be solvable on a
// row by itself. Reports, per lock, each pattern's shortest solution, the worst start over both
// rows and how many of a row's starts can be opened at all; checks the plate fits a phone at
// touch-size pins and that the catalogue names only locks that exist.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/lock_pick/lock_pick_layout.h"
#include "content/lock_pick/lock_pick_levels.h"
#include "engine/core/assets.h"
#include "games/lock_pick/lock_pick_rules.h"
#include "shell/catalogue.h"
#include "tools/level_check/level_check.h"

namespace tb::levelcheck {
namespace {

std::string Taps(const std::vector<int>& taps) {
  std::string out = "taps";
  for (int t : taps)
    out += " " + std::to_string(t);
  return out;
}

// Every start a row of `pins` can show: how many the taps can open, and the longest of those.
LevelResult RowStarts(const LockPickLevels& lock) {
  const lockpick::RowMask all = lockpick::AllDown(lock.pinsPerRow);
  int opens = 0, hardest = 0;
  for (lockpick::RowMask start = 0; start <= all; ++start) {
    if (const auto solution = lockpick::ShortestSolution(lock.pinsPerRow, start)) {
      ++opens;
      hardest = std::max(hardest, static_cast<int>(solution->size()));
    }
  }
  LevelResult r;
  r.level = lock.name + " row starts";
  r.solvable = true;  // a fact about the row; only the shipped patterns must open
  r.shortest = hardest;
  r.detail = std::to_string(opens) + " of " + std::to_string(all + 1) + " starts of a " +
             std::to_string(lock.pinsPerRow) + "-pin row open";
  return r;
}

void CheckLock(const LockPickLevels& lock, std::vector<LevelResult>& results) {
  std::vector<int> lengths;
  bool allSolvable = true;
  for (const LockPickPattern& p : lock.patterns) {
    LevelResult r;
    r.level = lock.name + ": " + p.name;
    const lockpick::RowMask start = lockpick::PatternDownMask(p.indexes);
    const auto solution = lockpick::ShortestSolution(lock.pinsPerRow, start);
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
  LevelResult plate;
  plate.level = lock.name + " plate";
  const std::vector<std::string> problems = LockPlateProblems(lock.pinsPerRow);
  plate.solvable = problems.empty();
  plate.shortest = 0;
  plate.detail = std::to_string(lock.pinsPerRow) + " pins a row";
  for (const std::string& p : problems)
    plate.detail += "; " + p;
  if (!plate.solvable)
    results.push_back(plate);
  if (allSolvable) {
    // Row 2 never gets row 1's pattern, so the worst start is the two longest patterns.
    std::sort(lengths.rbegin(), lengths.rend());
    LevelResult worst;
    worst.level = lock.name + " worst start";
    worst.solvable = lengths.size() >= 2;
    worst.shortest = worst.solvable ? lengths[0] + lengths[1] : -1;
    worst.detail = worst.solvable ? "both rows" : "fewer than two patterns";
    results.push_back(worst);
  }
  results.push_back(RowStarts(lock));
}

std::vector<LevelResult> CheckLockPick() {
  const std::vector<LockPickLevels> locks = LoadLockPickLevelSets(LockPickLevelsFolder());
  std::vector<LevelResult> results;
  std::set<std::string> names;
  for (const LockPickLevels& lock : locks) {
    names.insert(lock.name);
    CheckLock(lock, results);
  }
  const CatalogueRecords catalogue = LoadCatalogue(ContentPath("catalogue"));
  for (const std::string& name : catalogue[static_cast<size_t>(GameType::LockPick)]->name) {
    if (names.count(name))
      continue;
    LevelResult r;
    r.level = name;
    r.detail = "the catalogue names it but no lock under content/lock_pick/locks has that name";
    results.push_back(std::move(r));
  }
  return results;
}

const bool kRegistered = Register("lock_pick", CheckLockPick);

}  // namespace
}  // namespace tb::levelcheck
