// Lock pick levels: the two rows are independent, so every start pattern must be solvable on a
// row by itself. Reports, per lock, each pattern's shortest solution, the worst start over both
// rows and how many of a row's starts can be opened at all; checks the plate fits a phone at
// touch-size pins and that the catalogue names a template for each lock in file order (the order
// a player meets them), and grades the locks in that order by their worst start.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/lock_pick/lock_pick_layout.h"
#include "content/lock_pick/lock_pick_levels.h"
#include "engine/core/assets.h"
#include "games/lock_pick/lock_pick_rules.h"
#include "shell/catalogue.h"
#include "tools/level_check/level_checks.h"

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

}  // namespace

std::vector<LevelResult> CheckLockPickLock(const LockPickLevels& lock) {
  std::vector<LevelResult> results;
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
  results.push_back(RowStarts(lock));
  // Row 2 never gets row 1's pattern, so the worst start is the two longest patterns.
  std::sort(lengths.rbegin(), lengths.rend());
  LevelResult worst;
  worst.level = lock.name + " worst start";
  worst.ordered = true;
  worst.solvable = allSolvable && lengths.size() >= 2;
  worst.shortest = worst.solvable ? lengths[0] + lengths[1] : -1;
  worst.detail = worst.solvable ? "both rows" : "a pattern that cannot open";
  results.push_back(worst);
  return results;
}

namespace {

std::vector<LevelResult> CheckLockPick() {
  const std::vector<LockPickLevels> locks = LoadLockPickLevelSets(LockPickLevelsFolder());
  const CatalogueRecords catalogue = LoadCatalogue(ContentPath("catalogue"));
  const std::vector<std::string>& listed = catalogue[static_cast<size_t>(GameType::LockPick)]->name;
  std::vector<LevelResult> results;
  // The files play in name order, one a template, so each lock is named after the template the
  // catalogue lists at its place.
  for (size_t i = 0; i < locks.size(); ++i) {
    for (LevelResult& r : CheckLockPickLock(locks[i]))
      results.push_back(std::move(r));
    if (i < listed.size() && listed[i] == locks[i].name)
      continue;
    LevelResult r;
    r.level = locks[i].name;
    r.detail = "the catalogue's template " + std::to_string(i + 1) + " plays this lock but is " +
               (i < listed.size() ? "named \"" + listed[i] + "\"" : "missing");
    results.push_back(std::move(r));
  }
  if (listed.size() > locks.size()) {
    LevelResult r;
    r.level = listed[locks.size()];
    r.detail = "the catalogue names more templates than there are locks";
    results.push_back(std::move(r));
  }
  return results;
}

// A tap more or less on each row.
const bool kRegistered = Register("lock_pick", CheckLockPick, nullptr, {2, 0});

}  // namespace
}  // namespace tb::levelcheck
