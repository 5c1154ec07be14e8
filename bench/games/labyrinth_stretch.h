// The labyrinth's play sits behind its rings: the standard stretch never lines them up, so it
// would time the ring screen only. This stretch drags the rings into line the way a player does
// and then holds the maze's turn controls, so the row times the maze, its ball and its physics.
#pragma once

#include <vector>

#include "bench/games/play_script.h"
#include "engine/core/scene_object.h"

namespace tb::bench {

// The labyrinth's stretch for the game under `game`, read from its rings as they stand now;
// false when the game is not a labyrinth on its ring screen.
bool LabyrinthStretch(const SceneObject& game, std::vector<ScriptStep>& out);
// Whether the labyrinth under `game` has left its ring screen for the maze.
bool LabyrinthMazeOpen(const SceneObject& game);

}  // namespace tb::bench
