// The labyrinth's hint. With the rings: the ring to drag and which way (and how far), from the
// fewest-rings plan the level checker counts with. In the maze: the turn button to hold, the first
// quarter turn of the maze solver's fewest-changes way from the ball's resting place and the maze's
// angle. And the component that reads both stages.
#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "games/common/hint_source.h"
#include "games/labyrinth/maze_layout.h"
#include "games/labyrinth/ring_rules.h"

namespace tb {

class Labirynth;

namespace rings {
// what = {ring, degrees}: the ring and the whole degrees to drag it, `direction` +1 counter-
// clockwise, -1 clockwise. Solved when the rings are lined up.
HintAnswer NextRingDrag(const RingAngles& angles, float tolerance);
}  // namespace rings

namespace maze {
class MazeSolver;
// what = {dir}, `direction` the same: hold "Left" (+1) or "Right" (-1) until the maze has turned
// to its next quarter. `lastDir`: the control held last. Solved once the ball is out; Stuck when
// it cannot get there from here. The solver is the level's: it first finds every resting state
// from the level's start, as the level checker does (once), then runs only the ball's own first
// moves through the physics.
HintAnswer NextTurn(MazeSolver& solver, float angle, Vec2 ballLocal, bool ballWaits, int lastDir);
// The same, pausing along the way; `solver` must outlive it.
HintWork NextTurnInSlices(MazeSolver& solver, float angle, Vec2 ballLocal, bool ballWaits,
                          int lastDir);
}  // namespace maze

class LabyrinthHint : public HintSource {
 public:
  // Authored.
  Ref<Labirynth> game;
  MazeLayout layout;
  Ref<SceneObject> ball;

  HintWork PrepareHint() override;
  // The maze's resting states, found before the player asks.
  HintWork PrepareWarmUp() override;
  std::string MoveKey() const override;
  HintPicture Picture(const HintAnswer& answer) const override;
  const char* TypeName() const override { return "LabyrinthHint"; }

 private:
  bool InMaze() const;
  rings::RingAngles Angles() const;
  // The maze's angle and the ball in the maze's own space.
  bool ReadMaze(float& angle, Vec2& ballLocal, bool& resting, bool& ballWaits) const;
  std::shared_ptr<maze::MazeSolver> Solver();

  // The level's solver, touched only by the hint task's work (one piece at a time).
  std::shared_ptr<maze::MazeSolver> solver_;
  bool warmUpAsked_ = false;
};

}  // namespace tb
