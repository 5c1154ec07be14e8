// A slider layout's cells and one-cell steps.
#include "games/slider/slider_board.h"

#include <algorithm>

namespace tb {

// Works out where blocks stand on a board of cells and whether one may move. SliderCanStep shifts
// the block's cell, lays walls and blocks on a fresh grid through SliderOccupancy, and asks Fits
// whether the whole rectangle has room there. Positions live apart from the board and are matched
// to its blocks by index, so both lists must keep the same order.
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

SliderGrid SliderGrid::Walls(const SliderBoard& board) {
  SliderGrid g;
  // Starting as all wall keeps the array's spare cells shut, and a refused board keeps size 0 x 0.
  g.cells.fill(kWall);
  if (board.width <= 0 || board.height <= 0 || board.width * board.height > kSliderMaxCells ||
      board.walls.size() != static_cast<size_t>(board.width * board.height))
    return g;  // no cell inside: nothing fits
  g.width = board.width;
  g.height = board.height;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      g.cells[static_cast<size_t>(y * g.width + x)] = board.IsWall(x, y) ? kWall : kFree;
  return g;
}

// Clipped to the grid, so a block partly outside marks only its inside cells. The stored value is
// the index plus one because 0 means free: block 0 writes 1.
void SliderGrid::Put(int block, SliderCell at, int w, int h) {
  for (int y = std::max(at.y, 0); y < std::min(at.y + h, height); ++y)
    for (int x = std::max(at.x, 0); x < std::min(at.x + w, width); ++x)
      cells[static_cast<size_t>(y * width + x)] = static_cast<uint8_t>(block + 1);
}

bool SliderGrid::Fits(int block, SliderCell at, int w, int h) const {
  if (at.x < 0 || at.y < 0 || at.x + w > width || at.y + h > height)
    return false;
  // A block's own cells count as free, since a step overlaps them: a block two wide at x 1
  // stepping right covers 2 and 3, and 2 is still its own.
  const uint8_t self = static_cast<uint8_t>(block + 1);
  for (int y = at.y; y < at.y + h; ++y)
    for (int x = at.x; x < at.x + w; ++x) {
      const uint8_t v = cells[static_cast<size_t>(y * width + x)];
      if (v != kFree && v != self)
        return false;
    }
  return true;
}

SliderGrid SliderOccupancy(const SliderBoard& board, const SliderPositions& at) {
  SliderGrid g = SliderGrid::Walls(board);
  for (size_t b = 0; b < at.size() && b < board.blocks.size(); ++b)
    g.Put(static_cast<int>(b), at[b], board.blocks[b].width, board.blocks[b].height);
  return g;
}

bool SliderCanStep(const SliderBoard& board, const SliderPositions& at, int block,
                   SliderSide side) {
  if (block < 0 || static_cast<size_t>(block) >= board.blocks.size() ||
      static_cast<size_t>(block) >= at.size())
    return false;
  const SliderBlock& shape = board.blocks[static_cast<size_t>(block)];
  return SliderOccupancy(board, at).Fits(block, SliderStepped(at[static_cast<size_t>(block)], side),
                                         shape.width, shape.height);
}

// Only the main block's cell matters. `at` must hold an entry for it, as it is indexed directly.
bool SliderSolved(const SliderBoard& board, const SliderPositions& at) {
  return at[static_cast<size_t>(board.mainBlock)] == board.target;
}

}  // namespace tb
