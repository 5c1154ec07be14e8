// Level checker: runs every registered solver and fails when a shipped layout cannot be solved.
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

// Runs the registered level checks and turns their results into printed lines and an exit status.
// Each game's source file calls Register while the program's statics initialise, so the map is
// filled before main reads it. main picks one game or walks them in name order, and Report calls
// the checker, prints each result and adds to the shared failure count. The exit status is 0 with
// no failures, 1 with failures and 2 for a bad command line.
struct Entry {
  Checker checker;
  FileChecker fileChecker;
};

// A function-local static is built on its first use, so Register works from another file's
// initialiser whatever order those run in.
std::map<std::string, Entry>& Registry() {
  static std::map<std::string, Entry> registry;
  return registry;
}

// Prints one game's results; returns the levels checked and adds its failures.
int Report(const std::string& game, const std::function<std::vector<LevelResult>()>& check,
           int& failures) {
  std::vector<LevelResult> results;
  try {
    results = check();
  } catch (const std::exception& e) {
    // A checker that throws costs one failure and no levels, and the games after it still run.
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
  // Counts every result, so a catalogue problem reported as its own entry raises the level total
  // too.
  return static_cast<int>(results.size());
}

std::string GameNames() {
  std::string names;
  for (const auto& [game, entry] : Registry())
    names += (names.empty() ? "" : ", ") + game;
  return names;
}

}  // namespace

bool Register(const std::string& game, Checker checker, FileChecker fileChecker) {
  // Registering a name again replaces its earlier entry.
  Registry()[game] = {std::move(checker), std::move(fileChecker)};
  return true;
}

}  // namespace tb::levelcheck

int main(int argc, char** argv) {
  using namespace tb::levelcheck;
  if (argc > 3) {
    std::fprintf(stderr, "usage: %s [GAME [FILE]]\n", argv[0]);
    return 2;
  }
  const std::string only = argc > 1 ? argv[1] : "";
  if (!only.empty() && !Registry().count(only)) {
    std::fprintf(stderr, "level check: no checker for \"%s\" (games: %s)\n", only.c_str(),
                 GameNames().c_str());
    return 2;
  }
  int failures = 0, levels = 0;
  if (argc == 3) {
    // An empty GAME skips the lookup above, so [] would add an entry with no file checker, which
    // the next test turns away.
    const Entry& entry = Registry()[only];
    if (!entry.fileChecker) {
      std::fprintf(stderr, "level check: %s does not check layout files\n", only.c_str());
      return 2;
    }
    const std::string file = argv[2];
    levels = Report(
        only, [&] { return entry.fileChecker(file); }, failures);
  } else {
    for (auto& [game, entry] : Registry()) {
      if (!only.empty() && only != game)
        continue;
      levels += Report(game, entry.checker, failures);
    }
  }
  std::printf("level check: %d level(s), %d failure(s)\n", levels, failures);
  return failures == 0 ? 0 : 1;
}
