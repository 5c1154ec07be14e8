// The monkey: a seeded random player that drives the real app through its automation protocol
// (taps anywhere and on whatever is shown, drags, the back key, short and long waits) and checks
// after every event what must always hold, whatever a player does.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tb::e2e {

struct MonkeyRun {
  uint64_t seed = 1;
  int events = 300;
  std::filesystem::path prefsDir;  // may hold a returning player's file before the run
};

struct MonkeyReport {
  int eventsDone = 0;
  std::vector<std::string> screensSeen;  // the layers shown at some point, by name
  int wins = 0;                          // play count gained over the run
  int restarts = 0;                      // the back key on the menu left the app
  std::string failure;                   // empty when every check held
};

// The layers of which at most one may be shown at a time.
const std::vector<std::string>& ExclusiveLayers();

// What must hold in one dump and the saved file beside it; empty when it does. `slack` is the play
// count above the sum of the counters the file started with.
std::string CheckInvariants(const nlohmann::json& dump, const std::filesystem::path& prefsDir,
                            int slack);

// Play count minus the sum of every game's counters, in a dump's preferences.
int PlayCountSlack(const nlohmann::json& prefs);

MonkeyReport RunMonkey(const MonkeyRun& run);

}  // namespace tb::e2e
