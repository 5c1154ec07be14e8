// The level checker: every shipped level set has a small solver that proves each layout
// solvable and reports its shortest solution. Each game's solver file registers itself here; a
// game may also check one layout file given on the command line, before it ships.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/level_check/level_order.h"

namespace tb::levelcheck {

struct LevelResult {
  std::string level;  // the layout's name, as shipped
  bool solvable = false;
  int shortest = -1;   // moves in the shortest solution (worst case over random starts)
  std::string detail;  // why it failed, or extra facts
  // One of the game's levels, in the order a player meets them: `shortest` is the figure the
  // order is checked on. Other results (a row's possible starts, a part of a level) stay out.
  bool ordered = false;
};

using Checker = std::function<std::vector<LevelResult>()>;
// Checks the layout in one file of the game's shipped format.
using FileChecker = std::function<std::vector<LevelResult>(const std::string& file)>;

// Registers a game's checker at static initialisation; returns true so it can seed a constant.
// `step` is how far the figure may fall from one ordered level to the next.
bool Register(const std::string& game, Checker checker, FileChecker fileChecker = nullptr,
              OrderStep step = {});

struct Entry {
  Checker checker;
  FileChecker fileChecker;
  OrderStep step;
};
// Every registered game by name.
const std::map<std::string, Entry>& Registered();

}  // namespace tb::levelcheck
