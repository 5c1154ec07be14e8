// Difference conveyor: every pair's two pictures must have the same size and differ by one change
// large enough to find on a moving copy. A run is won in three taps whatever the pairs.
#include <cstdio>
#include <string>
#include <vector>

#include "content/difference/difference_levels.h"
#include "content/difference/picture_change.h"
#include "engine/core/assets.h"
#include "games/difference/diff_rules.h"
#include "tools/level_check/level_check.h"

namespace tb::levelcheck {
namespace {

std::string Percent(double share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f%%", share * 100);
  return text;
}

std::vector<LevelResult> CheckDifference() {
  const DifferenceLevels levels = LoadDifferenceLevels(DifferenceLevelsPath());
  std::vector<LevelResult> results;
  for (const DifferencePair& pair : levels.pairs) {
    LevelResult r;
    r.level = pair.name;
    PictureChange change;
    const std::vector<std::string> problems = PairProblems(pair, AssetPath("sprites"), &change);
    r.solvable = problems.empty();
    r.shortest = difference::kAnswersToWin;
    if (r.solvable)
      r.detail = "(taps) " + pair.change + ": " + Percent(change.Share()) +
                 " of the picture in a " + std::to_string(change.boxWidth) + "x" +
                 std::to_string(change.boxHeight) + " box";
    for (const std::string& p : problems)
      r.detail += (r.detail.empty() ? "" : "; ") + p;
    results.push_back(std::move(r));
  }
  return results;
}

const bool kRegistered = Register("difference", CheckDifference);

}  // namespace
}  // namespace tb::levelcheck
