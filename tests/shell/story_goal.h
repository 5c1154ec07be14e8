// The story's figures as the list of games sets them, for tests that must still hold when a game
// is added: the counted games in menu order and the progress line the menu shows.
#pragma once

#include <string>
#include <vector>

#include "shell/game_data.h"
#include "shell/progress.h"

namespace tb {

// Every game whose win counts towards the story, in menu order.
inline std::vector<GameType> CountedGameTypes() {
  std::vector<GameType> out;
  for (const GameInfo& g : kGames)
    if (g.counted)
      out.push_back(g.type);
  return out;
}

// The progress display with `won` counted games won: "3/10".
inline std::string ProgressLine(int won) {
  return std::to_string(won) + "/" + std::to_string(Progress::kGoal);
}

// A game's place in the menu, the catalogue and the list of games.
inline size_t GameIndex(GameType type) {
  return static_cast<size_t>(type);
}

}  // namespace tb
