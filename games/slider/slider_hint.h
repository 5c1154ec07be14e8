// The slider's hint: the first move of a fewest-moves solution from the blocks as they lie, the
// block and where it goes, and the component that reads the blocks' cells from their positions.
#pragma once

#include "engine/core/ref.h"
#include "games/common/hint_source.h"
#include "games/slider/slider_solver.h"

namespace tb {

class SliderController;

namespace slider {
// what = {block, x, y}: the block and the bottom-left cell its first move ends on. Stuck when
// no moves bring the main block out; Solved when it is at the exit.
HintAnswer NextMove(const SliderBoard& board, const SliderPositions& at);
// The same, pausing along the way; it keeps its own copies of the board and the cells.
HintWork NextMoveInSlices(SliderBoard board, SliderPositions at);
// The centre of a block of its size at `cell`, and the cell of one centred at `centre`: the
// board lies centred on its layout's origin, a world unit a cell.
Vec2 BlockCentre(const SliderBoard& board, const SliderBlock& block, SliderCell cell);
SliderCell CellAt(const SliderBoard& board, const SliderBlock& block, Vec2 centre);
}  // namespace slider

class SliderHint : public HintSource {
 public:
  Ref<SliderController> controller;  // authored

  HintWork PrepareHint() override;
  std::string MoveKey() const override;
  HintPicture Picture(const HintAnswer& answer) const override;
  const char* TypeName() const override { return "SliderHint"; }

 private:
  const SliderBoard* Board() const;
  const SceneObject* BlockObject(size_t block) const;
  bool Read(SliderPositions& at) const;
};

}  // namespace tb
