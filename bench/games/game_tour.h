// One round of the game benchmark: the menu, then every game template the catalogue names, each
// opened through the menu and the difficulty choice, played by the standard stretch and left by
// the back key, all in one app run as a player would go through them.
#pragma once

#include <string>
#include <vector>

#include "bench/games/app_rig.h"

namespace tb::bench {

struct TourRow {
  std::string name;  // "Menu" or the template's name
  std::vector<FrameTimes> frames;
  FrameTimes open;  // the frame that built the game (the difficulty button's release)
};

struct TourResult {
  std::vector<TourRow> rows;
  std::vector<std::string> missing;  // catalogue templates the app does not register yet
};

// False, with the reason, when the flow could not be followed (a button not shown, a game that
// did not open or did not close).
bool RunTour(AppRig& rig, TourResult& result, std::string& error);

}  // namespace tb::bench
