// The labyrinth's hint. With the rings: the ring to drag and which way (and how far), from the
// fewest-rings plan the level checker counts with. In the maze: the turn button to hold, the first
// quarter turn of the maze solver's fewest-changes way from the ball's resting place and the maze's
// angle. And the component that reads both stages.
#pragma once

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
// what = {dir}, `direction` the same: hold "Left" (+1) or "Right" (-1) until the maze has turned
// to its next quarter. `lastDir`: the control held last. Solved once the ball is out; Stuck when
// it cannot get there from here.
HintAnswer NextTurn(const MazeLayout& layout, float angle, Vec2 ballLocal, bool ballWaits,
                    int lastDir);
}  // namespace maze

class LabyrinthHint : public HintSource {
 public:
  // Authored.
  Ref<Labirynth> game;
  MazeLayout layout;
  Ref<SceneObject> ball;

  HintWork PrepareHint() override;
  std::string MoveKey() const override;
  HintPicture Picture(const HintAnswer& answer) const override;
  const char* TypeName() const override { return "LabyrinthHint"; }

 private:
  bool InMaze() const;
  rings::RingAngles Angles() const;
  // The maze's angle and the ball in the maze's own space.
  bool ReadMaze(float& angle, Vec2& ballLocal, bool& resting, bool& ballWaits) const;
};

}  // namespace tb
