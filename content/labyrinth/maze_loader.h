// Loading the labyrinth's mazes from content/labyrinth/mazes/*.json. The game's templates, the
// level checker and the tests share this loader.
#pragma once

#include <filesystem>
#include <vector>

#include "content/kit/level_folder.h"
#include "engine/core/data_asset.h"
#include "games/labyrinth/maze_layout.h"

namespace tb {

inline constexpr int kMinMazeSize = 5;
inline constexpr int kMaxMazeSize = 21;

// One maze; throws ContentError naming the file and the field for a missing, mistyped or unknown
// field, rows that do not make a square of kMinMazeSize to kMaxMazeSize cells, a character other
// than '#', '.', 'S' and 'E', an outer edge with a gap (the ball must never leave the maze), or
// not exactly one start and one exit, or an exit no floor path joins to the start.
MazeLayout ParseMaze(const AssetReader& reader);
// Every maze of `folder` in file name order (the order of rising difficulty); throws on a bad
// file, a template name used twice or an empty folder.
// Every file of `folder` that reads cleanly, and a message for each one refused.
kit::LevelFolder<MazeLayout> ReadMazes(const std::filesystem::path& folder);
std::vector<MazeLayout> LoadMazes(const std::filesystem::path& folder);
// The packaged mazes' folder.
std::filesystem::path MazesFolder();

}  // namespace tb
