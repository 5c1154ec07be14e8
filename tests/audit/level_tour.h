// A walk through the levels of one game at one screen size: each chosen level opened from the menu
// at Hard (its place in the rotation saved before the app starts), its board looked at as it
// opens and again with the hint showing; the labyrinth's maze, reached by lining up the rings,
// the same way.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/png_file.h"
#include "shell/game_data.h"
#include "tests/audit/screen_tour.h"

namespace tb::audit {

// The places (0 first) of the levels a walk opens out of `count`: every `step`th from the first,
// and the last; a step of 0 opens the first and the last.
std::vector<int> LevelsToWalk(int count, int step);

// `screen` is "board_<Game>" or "hint_<Game>" ("..._maze" for the labyrinth's second board);
// `level` counts from 1.
using LevelVisitor = std::function<void(const std::string& screen, int level,
                                        const nlohmann::json& dump, const RgbaPicture& picture)>;

struct LevelWalkOptions {
  int step = 0;           // 1 every level, 5 every fifth, 0 the first and the last
  bool saveDumps = true;  // beside the screenshots, for a person to read
};

// Walks the game's levels at `size`, saving each screenshot (and its dump) in `shots`
// (<size>_<Game>_L<level>_<board|hint>.png and .json). Test failures (gtest) mark a level the walk
// could not open or a hint that never showed.
void TourEveryLevel(const ScreenSize& size, GameType game, const LevelWalkOptions& options,
                    const std::filesystem::path& shots, const LevelVisitor& visit);

}  // namespace tb::audit
