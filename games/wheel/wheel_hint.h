// The gears' hint: the gear to drag and the peg it goes on, the first drop of a fewest-drops way
// from the gears as they lie and turn to the star gear turning, and the component that reads them.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "games/common/hint_source.h"
#include "games/wheel/wheel_solver.h"

namespace tb {

class WheelController;

namespace wheel {
// what = {wheel, place}: the wheel in model order and the place it is dropped on. Solved once
// the finish wheel turns; Stuck when no drops from here make it turn.
HintAnswer NextDrop(const BoardModel& board, const BoardState& state);
// The same, pausing along the way; it keeps its own copies of the board and the state.
HintWork NextDropInSlices(BoardModel board, BoardState state);
}  // namespace wheel

class WheelHint : public HintSource {
 public:
  // Authored: the controller, the level's model and its wheels' objects in model order.
  Ref<WheelController> controller;
  wheel::BoardModel board;
  std::vector<Ref<SceneObject>> wheels;

  HintWork PrepareHint() override;
  std::string MoveKey() const override;
  HintPicture Picture(const HintAnswer& answer) const override;
  const char* TypeName() const override { return "WheelHint"; }

 private:
  bool Read(wheel::BoardState& state) const;
};

}  // namespace tb
