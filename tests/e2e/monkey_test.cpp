// The monkey through the whole app, from three starting points: a fresh install, a returning
// player with every game open, and one win away from the story's end. A few hundred events each;
// tools/scripts/monkey.sh runs more seeds and longer walks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "shell/game_data.h"
#include "shell/progress.h"
#include "tests/e2e/automation_client.h"
#include "tests/e2e/monkey.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

void ExpectCleanRun(const MonkeyRun& run, std::initializer_list<const char*> mustSee) {
  const MonkeyReport report = RunMonkey(run);
  EXPECT_EQ(report.failure, "") << "seed " << run.seed;
  EXPECT_EQ(report.eventsDone, run.events);
  for (const char* layer : mustSee)
    EXPECT_NE(std::find(report.screensSeen.begin(), report.screensSeen.end(), layer),
              report.screensSeen.end())
        << "the monkey never reached " << layer << " (seed " << run.seed << ")";
}

TEST(Monkey, FreshInstall) {
  TempFolder prefs;
  ExpectCleanRun({.seed = 11, .events = 200, .prefsDir = prefs.Path()},
                 {"MainCanvas", "DifficultyCanvas", "GameCanvas"});
}

TEST(Monkey, ReturningPlayerWithEveryGameOpen) {
  TempFolder prefs;
  json texts = EveryCountedGameWonOnce();
  texts["Demo"] = R"({"relaxCount":0,"hardCount":2,"impossibleCount":0})";
  // Two wins more than the counters hold: an older file's play count, kept as it was.
  WritePrefs(prefs.Path(),
             {{"playCount", Progress::kGoal + 2 + 2},
              {"fistStartPrefs", 1},
              {"storyEnd", 1},
              {"Story", 1}},
             texts);
  ExpectCleanRun({.seed = 22, .events = 200, .prefsDir = prefs.Path()},
                 {"MainCanvas", "DifficultyCanvas", "GameCanvas"});
}

TEST(Monkey, OneReturnFromTheStoryEnd) {
  TempFolder prefs;
  WritePrefs(prefs.Path(), {{"playCount", Progress::kGoal}, {"fistStartPrefs", 1}, {"Story", 1}},
             EveryCountedGameWonOnce());
  ExpectCleanRun({.seed = 33, .events = 200, .prefsDir = prefs.Path()},
                 {"MainCanvas", "GameCanvas"});
}

// Deep runs for tools/scripts/monkey.sh: TB_MONKEY_SEEDS (one seed, or FIRST-LAST) and
// TB_MONKEY_EVENTS, from a fresh install and from a player with every game open.
TEST(Monkey, SeedsFromTheEnvironment) {
  const char* seeds = std::getenv("TB_MONKEY_SEEDS");
  if (!seeds)
    GTEST_SKIP() << "set TB_MONKEY_SEEDS (tools/scripts/monkey.sh)";
  const char* eventsText = std::getenv("TB_MONKEY_EVENTS");
  const int events = eventsText ? std::atoi(eventsText) : 1000;
  const std::string range = seeds;
  const size_t dash = range.find('-');
  const uint64_t first = std::stoull(range.substr(0, dash));
  const uint64_t last = dash == std::string::npos ? first : std::stoull(range.substr(dash + 1));
  for (uint64_t seed = first; seed <= last; ++seed) {
    for (bool returning : {false, true}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << (returning ? " returning" : " fresh"));
      TempFolder prefs;
      if (returning)
        WritePrefs(prefs.Path(),
                   {{"playCount", Progress::kGoal}, {"fistStartPrefs", 1}, {"Story", 1}},
                   EveryCountedGameWonOnce());
      ExpectCleanRun({.seed = seed, .events = events, .prefsDir = prefs.Path()}, {});
    }
  }
}

}  // namespace
}  // namespace tb::e2e
