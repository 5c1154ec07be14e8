// The labyrinth's maze and ball as physics: the walls as boxes on the maze's kinematic body, the
// exit trigger and the ball. Shared by the game's template and the maze solver, so the solver
// proves the very maze the player turns.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "games/labyrinth/maze_layout.h"

namespace tb {

class SceneObject;

namespace maze {

// Tuning shared by the game and the solver.
inline constexpr float kBallRadius = 0.36f;
// A maze cell is one world unit; under plain gravity the ball would fall like a marble in a
// maze of metre-wide halls, slow beside the turning and flung about by it. Four times gravity
// makes it a tabletop marble: a cell in a quarter of a second.
inline constexpr float kBallGravityScale = 4;
inline constexpr float kBallFriction = 0.3f;
inline constexpr float kWallFriction = 0.3f;
// No air drag, so the ball rolls freely down any slope; a little rolling resistance (drag on its
// spin) brings it to rest on a level floor instead of rolling on for ever. It does not bounce.
inline constexpr float kBallLinearDrag = 0;
inline constexpr float kBallAngularDrag = 4;
// Degrees per second while a control is held: a quarter turn in 1.5 s, one degree a frame at
// 60 frames a second (so whole-degree starts land on quarters exactly), and at most 20 degrees in
// a frame even at the longest frame the clock allows (1/3 s), well under what the physics
// treats as a jump.
inline constexpr float kTurnSpeed = 60;
inline constexpr float kExitTriggerSize = 0.5f;

struct WallRect {
  Vec2 centre, size;  // in the maze's own space
};
// The walls as few rectangles: runs of wall cells along rows, merged with equal runs below.
std::vector<WallRect> WallRects(const MazeLayout& layout);

// The parts BuildMazeBody makes, owned by the maze.
struct MazeBody {
  std::vector<SceneObject*> walls;  // one box a wall rectangle, in the order of WallRects
  SceneObject* exit = nullptr;      // the trigger tagged "End" in the exit cell
};
// Makes `maze` a kinematic body with one box child per wall rectangle and an exit trigger child
// "Exit" tagged "End" in the exit cell.
MazeBody BuildMazeBody(SceneObject* maze, const MazeLayout& layout);
// The ball: a dynamic circle under gravity, swept continuously, with its BallBehaviour.
void MakeBall(SceneObject* ball);

}  // namespace maze
}  // namespace tb
