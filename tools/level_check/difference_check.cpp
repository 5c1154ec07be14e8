// Difference conveyor: every pair's two pictures must have the same size and differ by one change
// large enough to find on a moving copy. A run is won in three taps whatever the pairs, so a pair
// is graded by how small its change is: the figure is how many times the change goes into the
// whole picture (a change of 5 % is 20, one of 1.25 % is 80). Level k plays pairs k to k + 2 and
// is graded by their mean; the catalogue names one template a level.
#include <cmath>
#include <cstdio>
#include <map>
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
  std::map<std::string, int> figures;  // each fit pair's, by name
  for (const DifferencePair& pair : levels.pairs) {
    LevelResult r;
    r.level = pair.name;
    PictureChange change;
    const std::vector<std::string> problems = PairProblems(pair, AssetPath("sprites"), &change);
    r.solvable = problems.empty();
    r.shortest = change.Share() > 0 ? static_cast<int>(std::lround(1 / change.Share())) : 0;
    if (r.solvable) {
      figures[pair.name] = r.shortest;
      r.detail = "(1 in N of the picture changes) " + std::string(KindName(pair)) + ": " +
                 pair.change + ": " + Percent(change.Share()) + " in a " +
                 std::to_string(change.boxWidth) + "x" + std::to_string(change.boxHeight) + " box";
    }
    for (const std::string& p : problems)
      r.detail += (r.detail.empty() ? "" : "; ") + p;
    results.push_back(std::move(r));
  }

  // The levels, each graded by its pairs' mean figure.
  const CatalogueRecords catalogue = LoadCatalogue(ContentPath("catalogue"));
  const std::vector<std::string>& names = catalogue[static_cast<size_t>(GameType::Demo)]->name;
  const size_t count = DifferenceLevelCount(levels.pairs.size());
  for (size_t k = 0; k < count && k < names.size(); ++k) {
    LevelResult r;
    r.level = names[k];
    r.ordered = true;
    r.solvable = true;
    int sum = 0;
    std::string played;
    const std::vector<DifferencePair> pairs = LevelPairs(levels.pairs, k);
    for (const DifferencePair& p : pairs) {
      r.solvable = r.solvable && figures.count(p.name);
      sum += r.solvable ? figures[p.name] : 0;
      played += (played.empty() ? "" : ", ") + p.name;
    }
    r.shortest = static_cast<int>(std::lround(static_cast<double>(sum) / pairs.size()));
    r.detail = (r.solvable ? "(its pairs' mean) " : "a pair is not fit to ship: ") + played + "; " +
               std::to_string(difference::kAnswersToWin) + " taps";
    results.push_back(std::move(r));
  }
  if (names.size() != count) {
    LevelResult r;
    r.level = "catalogue";
    r.detail = "lists " + std::to_string(names.size()) + " template(s) for the " +
               std::to_string(count) + " levels of " + std::to_string(levels.pairs.size()) +
               " pairs: each level (a pair and the two after it) needs a template, in file order";
    results.push_back(r);
  }
  return results;
}

// A level may be a little easier than the one before (a fifth), never much.
const bool kRegistered = Register("difference", CheckDifference, nullptr, {2, 20});

}  // namespace
}  // namespace tb::levelcheck
