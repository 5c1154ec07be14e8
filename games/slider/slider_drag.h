// How a held block follows the finger, as plain computation on the board: the game's drags go by
// it, on the same grid rule the solver searches with.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "games/slider/slider_board.h"

namespace tb {

// Where the finger asks the block to be: the cell it stood on when taken, moved one cell along
// each axis every time the finger's travel since then passes half a cell (exactly half counts).
// The point the finger took the block at does not matter, only how far the finger has gone.
SliderCell SliderWantedCell(SliderCell taken, Vec2 travel, float cellSize);

// The held block's next one-cell step towards `wanted` (its bottom-left cell): along the axis
// with more cells to go (up or down on a tie), else along the other one when the first is shut.
// None when the block stands there, or every step towards it is shut.
std::optional<SliderSide> SliderDragStep(const SliderBoard& board, const SliderPositions& at,
                                         int block, SliderCell wanted);

}  // namespace tb
