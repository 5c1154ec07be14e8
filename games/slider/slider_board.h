// A slider layout as the rules see it: a grid of cells with walls, rectangular blocks at their
// start cells, the main block and the cell it must reach by the exit door. Cells count from the
// bottom-left corner, x to the right and y up, as the world does.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include "games/slider/slider_rules.h"

namespace tb {

struct SliderCell {
  int x = 0, y = 0;
  constexpr auto operator<=>(const SliderCell&) const = default;
};

struct SliderBlock {
  std::string id;
  SliderCell cell;  // bottom-left cell at the start
  int width = 1, height = 1;
};

struct SliderBoard {
  int width = 0, height = 0;              // inner cells, inside the frame
  std::vector<bool> walls;                // width * height, row by row from the bottom
  std::vector<SliderBlock> blocks;        // in layout order
  int mainBlock = 0;                      // the block that must reach the exit
  SliderCell target;                      // the main block's bottom-left cell at the exit
  SliderSide exitSide = SliderSide::Bot;  // the frame side the door is in

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  bool IsWall(int x, int y) const {
    return walls[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

// The most blocks a board holds (the solver packs six bits a block into two words).
inline constexpr int kSliderMaxBlocks = 20;
// The most cells a board holds (a cell index fits in six bits).
inline constexpr int kSliderMaxCells = 64;

// Where every block is: its bottom-left cell, by block index.
using SliderPositions = std::vector<SliderCell>;

SliderPositions StartPositions(const SliderBoard& board);

// What stands on each cell: floor, wall or a block. Where a block may stand is decided here
// alone, for the game's drags and the solver's searches alike.
struct SliderGrid {
  static constexpr uint8_t kFree = 0, kWall = 255;  // else the block's index + 1

  int width = 0, height = 0;
  std::array<uint8_t, kSliderMaxCells> cells{};  // row by row from the bottom

  // The board's walls and nothing else (a board of more than kSliderMaxCells cells is all wall).
  static SliderGrid Walls(const SliderBoard& board);
  // Marks the w x h cells from `at` (bottom-left) as block `block`'s.
  void Put(int block, SliderCell at, int w, int h);
  // Block `block`, w x h cells, may stand with its bottom-left cell at `at`: every cell inside
  // the board and holding nothing but floor or that block itself.
  bool Fits(int block, SliderCell at, int w, int h) const;
};
// The walls and every block where `at` puts it.
SliderGrid SliderOccupancy(const SliderBoard& board, const SliderPositions& at);

// The block can move one cell towards `side`: every cell it would enter is inside the board,
// no wall and no other block.
bool SliderCanStep(const SliderBoard& board, const SliderPositions& at, int block, SliderSide side);
SliderCell SliderStepped(SliderCell cell, SliderSide side);
bool SliderSolved(const SliderBoard& board, const SliderPositions& at);

}  // namespace tb
