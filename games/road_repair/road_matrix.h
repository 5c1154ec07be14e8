// RoadMatrix: one authored road repair layout (which tiles are straights or curves, where the
// markers stand and which columns hold the start and end tiles).
#pragma once

#include <string>
#include <vector>

#include "games/road_repair/road_repair_rules.h"

namespace tb {

struct RoadMatrix {
  std::string name;  // the layout's file name without .json, for messages
  // Kind code per tile, index 5 x row + column: 1 straight, 2 curve, anything else random.
  std::vector<int> matrix = std::vector<int>(road::kTileCount, 0);
  int startRow = 0;    // horizontal anchored position of the start marker (UI units)
  int endRow = 0;      // horizontal anchored position of the end marker (UI units)
  int startIndex = 0;  // column of the start tile in the bottom row
  int endIndex = 0;    // column of the end tile in the top row
};

}  // namespace tb
