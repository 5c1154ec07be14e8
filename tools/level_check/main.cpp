// Level checker: runs every registered solver and fails when a shipped layout cannot be solved.
#include <cstdio>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "tools/level_check/level_check.h"

namespace tb::levelcheck {

static std::map<std::string, Checker>& Registry() {
  static std::map<std::string, Checker> registry;
  return registry;
}

bool Register(const std::string& game, Checker checker) {
  Registry()[game] = std::move(checker);
  return true;
}

}  // namespace tb::levelcheck

int main(int argc, char** argv) {
  using namespace tb::levelcheck;
  std::string only = argc > 1 ? argv[1] : "";
  int failures = 0, levels = 0;
  for (auto& [game, check] : Registry()) {
    if (!only.empty() && only != game)
      continue;
    std::vector<LevelResult> results;
    try {
      results = check();
    } catch (const std::exception& e) {
      std::printf("%-12s FAILED to load its levels: %s\n", game.c_str(), e.what());
      ++failures;
      continue;
    }
    for (const LevelResult& r : results) {
      ++levels;
      if (r.solvable) {
        std::printf("%-12s %-28s solvable, shortest %d move(s)%s%s\n", game.c_str(),
                    r.level.c_str(), r.shortest, r.detail.empty() ? "" : "  ", r.detail.c_str());
      } else {
        std::printf("%-12s %-28s NOT SOLVABLE: %s\n", game.c_str(), r.level.c_str(),
                    r.detail.c_str());
        ++failures;
      }
    }
  }
  std::printf("level check: %d level(s), %d failure(s)\n", levels, failures);
  return failures == 0 ? 0 : 1;
}
