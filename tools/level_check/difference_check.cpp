// Difference conveyor: every pair's two pictures must have the same size and differ by one change
// large enough to find on a moving copy. A run is won in three taps whatever the pairs, so a pair
// is graded by how small its change is: the figure is how many times the change goes into the
// whole picture (a change of 5 % is 20, one of 1.25 % is 80), and the pairs must grow harder in
// file order, the order their levels are played in. The catalogue names one template for each
// band of three pairs.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/difference/difference_levels.h"
#include "content/difference/picture_change.h"
#include "engine/core/assets.h"
#include "games/difference/diff_rules.h"
#include "shell/catalogue.h"
#include "tools/level_check/level_check.h"

namespace tb::levelcheck {
namespace {

std::string Percent(double share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f%%", share * 100);
  return text;
}

const char* KindName(const DifferencePair& pair) {
  if (!pair.odd)
    return "drawn";
  switch (pair.odd->kind) {
    case PartChange::Kind::Remove:
      return "removed";
    case PartChange::Kind::Recolour:
      return "recoloured";
    case PartChange::Kind::Move:
      return "moved";
    case PartChange::Kind::Swap:
      return "swapped";
  }
  return "";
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
    r.ordered = true;
    r.shortest = change.Share() > 0 ? static_cast<int>(std::lround(1 / change.Share())) : 0;
    if (r.solvable)
      r.detail = "(1 in N of the picture changes; " + std::to_string(difference::kAnswersToWin) +
                 " taps) " + KindName(pair) + ": " + pair.change + ": " + Percent(change.Share()) +
                 " in a " + std::to_string(change.boxWidth) + "x" +
                 std::to_string(change.boxHeight) + " box";
    for (const std::string& p : problems)
      r.detail += (r.detail.empty() ? "" : "; ") + p;
    results.push_back(std::move(r));
  }
  const CatalogueRecords catalogue = LoadCatalogue(ContentPath("catalogue"));
  const size_t listed = catalogue[static_cast<size_t>(GameType::Demo)]->name.size();
  const size_t bands = levels.pairs.size() / difference::kAnswersToWin;
  if (listed != bands) {
    LevelResult r;
    r.level = "catalogue";
    r.detail = "lists " + std::to_string(listed) + " template(s) for " +
               std::to_string(levels.pairs.size()) + " pairs: each band of " +
               std::to_string(difference::kAnswersToWin) + " needs a template, in file order";
    results.push_back(r);
  }
  return results;
}

// A pair may be a little easier than the one before (a fifth), never much.
const bool kRegistered = Register("difference", CheckDifference, nullptr, {2, 20});

}  // namespace
}  // namespace tb::levelcheck
