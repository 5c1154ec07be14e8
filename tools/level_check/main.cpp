// Level checker: runs every registered solver and fails when a shipped layout cannot be solved
// or a game's levels do not get harder in the order a player meets them.
//
//   tb_level_check               every game's shipped levels
//   tb_level_check GAME          one game's shipped levels
//   tb_level_check GAME FILE     one layout file, for games that check files
#include <cstdio>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "tools/level_check/level_check.h"

namespace tb::levelcheck {

namespace {

// The order of the game's ordered levels: one line with the figures, or a line per fault.
void ReportOrder(const std::string& game, const std::vector<LevelResult>& results,
                 const OrderStep& step, int& failures) {
  std::vector<GradedLevel> levels;
  for (const LevelResult& r : results)
    if (r.ordered && r.solvable)
      levels.push_back({r.level, r.shortest});
  if (levels.empty()) {
    std::printf("%-12s order: no level reports a figure to order by\n", game.c_str());
    return;
  }
  const OrderReport report = CheckOrder(levels, step);
  for (const std::string& fault : report.faults) {
    std::printf("%-12s ORDER: %s\n", game.c_str(), fault.c_str());
    ++failures;
  }
  if (!report.faults.empty())
    return;
  std::printf("%-12s order: %zu levels, %d to %d, no fall over %s", game.c_str(), levels.size(),
              levels.front().figure, levels.back().figure, StepText(step).c_str());
  if (report.thirdsCompared)
    std::printf("; thirds average %.1f then %.1f", report.firstThirdMean, report.lastThirdMean);
  std::printf("\n");
}

// Prints one game's results; returns the levels checked and adds its failures.
int Report(const std::string& game, const std::function<std::vector<LevelResult>()>& check,
           const OrderStep* step, int& failures) {
  std::vector<LevelResult> results;
  try {
    results = check();
  } catch (const std::exception& e) {
    std::printf("%-12s FAILED to load its levels: %s\n", game.c_str(), e.what());
    ++failures;
    return 0;
  }
  for (const LevelResult& r : results) {
    if (r.solvable) {
      std::printf("%-12s %-28s solvable, shortest %d move(s)%s%s\n", game.c_str(), r.level.c_str(),
                  r.shortest, r.detail.empty() ? "" : "  ", r.detail.c_str());
    } else {
      std::printf("%-12s %-28s NOT SOLVABLE: %s\n", game.c_str(), r.level.c_str(),
                  r.detail.c_str());
      ++failures;
    }
  }
  if (step)
    ReportOrder(game, results, *step, failures);
  return static_cast<int>(results.size());
}

std::string GameNames() {
  std::string names;
  for (const auto& [game, entry] : Registered())
    names += (names.empty() ? "" : ", ") + game;
  return names;
}

}  // namespace

}  // namespace tb::levelcheck

int main(int argc, char** argv) {
  using namespace tb::levelcheck;
  if (argc > 3) {
    std::fprintf(stderr, "usage: %s [GAME [FILE]]\n", argv[0]);
    return 2;
  }
  const std::string only = argc > 1 ? argv[1] : "";
  if (!only.empty() && !Registered().count(only)) {
    std::fprintf(stderr, "level check: no checker for \"%s\" (games: %s)\n", only.c_str(),
                 GameNames().c_str());
    return 2;
  }
  int failures = 0, levels = 0;
  if (argc == 3) {
    const Entry& entry = Registered().at(only);
    if (!entry.fileChecker) {
      std::fprintf(stderr, "level check: %s does not check layout files\n", only.c_str());
      return 2;
    }
    const std::string file = argv[2];
    levels = Report(
        only, [&] { return entry.fileChecker(file); }, nullptr, failures);
  } else {
    for (const auto& [game, entry] : Registered()) {
      if (!only.empty() && only != game)
        continue;
      levels += Report(game, entry.checker, &entry.step, failures);
    }
  }
  std::printf("level check: %d level(s), %d failure(s)\n", levels, failures);
  return failures == 0 ? 0 : 1;
}
