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
inline constexpr float kBallFriction = 0.3f;
inline constexpr float kWallFriction = 0.3f;
// No air drag: a ball rolling along a level floor goes on to the wall at its end, so where it
// comes to rest does not hang on how fast it was going. It does not bounce (no bounciness).
inline constexpr float kBallLinearDrag = 0;
inline constexpr float kBallAngularDrag = 0.05f;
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

// Makes `maze` a kinematic body with one box child per wall rectangle (returned, in order) and an
// exit trigger child "Exit" tagged "End" in the exit cell.
std::vector<SceneObject*> BuildMazeBody(SceneObject* maze, const MazeLayout& layout);
// The ball: a dynamic circle under gravity, swept continuously, with its BallBehaviour.
void MakeBall(SceneObject* ball);

}  // namespace maze
}  // namespace tb
