// A slider layout's cells and one-cell steps.
#include "games/slider/slider_board.h"

namespace tb {

// Movement rules for sliding blocks. Positions are kept apart from the board, which supplies
// shapes, walls and target, and both lists share the block index. The step test moves nothing, so
// one board can be checked against many sets of positions.
SliderPositions StartPositions(const SliderBoard& board) {
  SliderPositions out;
  for (const SliderBlock& b : board.blocks)
    out.push_back(b.cell);
  return out;
}

SliderCell SliderStepped(SliderCell cell, SliderSide side) {
  const Vec2 d = SliderSideDirection(side);
  return {cell.x + static_cast<int>(d.x), cell.y + static_cast<int>(d.y)};
}

bool SliderCanStep(const SliderBoard& board, const SliderPositions& at, int block,
                   SliderSide side) {
  const SliderBlock& shape = board.blocks[static_cast<size_t>(block)];
  const SliderCell to = SliderStepped(at[static_cast<size_t>(block)], side);
  for (int y = to.y; y < to.y + shape.height; ++y)
    for (int x = to.x; x < to.x + shape.width; ++x) {
      // The bounds test must come first, because the wall lookup does not check its index.
      if (!board.Inside(x, y) || board.IsWall(x, y))
        return false;
      for (size_t other = 0; other < at.size(); ++other) {
        // A block may enter cells it already covers: two wide at x 3, stepping right, it still
        // covers x 4.
        if (static_cast<int>(other) == block)
          continue;
        const SliderBlock& o = board.blocks[other];
        const SliderCell c = at[other];
        if (x >= c.x && x < c.x + o.width && y >= c.y && y < c.y + o.height)
          return false;
      }
    }
  return true;
}

bool SliderSolved(const SliderBoard& board, const SliderPositions& at) {
  return at[static_cast<size_t>(board.mainBlock)] == board.target;
}

}  // namespace tb
