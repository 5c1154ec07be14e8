// Breadth-first search over the slider's one-cell steps: the fewest steps that bring the main
// block to the exit, and the fewest moves, where a move is one block's uninterrupted slide of any
// length (bends allowed), the count players of these puzzles use.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/resumable.h"
#include "games/slider/slider_board.h"

namespace tb {

struct SliderMove {
  int block = 0;                  // block index
  std::vector<SliderSide> steps;  // one cell each, in order
};

struct SliderSolution {
  bool solvable = false;
  int fewestSteps = -1;
  int fewestMoves = -1;
  std::vector<SliderMove>
      plan;                 // a solution with the fewest moves, and among those the fewest steps
  size_t arrangements = 0;  // arrangements the step search reached
  std::string problem;      // why there is no solution
};

// Searches stop after this many arrangements (blocks of one shape count as interchangeable);
// a generator drawing many boards may stop sooner.
inline constexpr size_t kSliderMaxArrangements = 600000;

SliderSolution SolveSlider(const SliderBoard& board, const SliderPositions& from,
                           size_t limit = kSliderMaxArrangements);
// The same search, pausing along the way (a hint worked out across frames); it keeps its own
// copies of the board and the positions. `planOnly`: only the fewest-moves plan, as a hint needs
// (the step search, which only counts steps, is skipped: fewestSteps stays -1).
Resumable<SliderSolution> SolveSliderInSlices(SliderBoard board, SliderPositions from,
                                              size_t limit = kSliderMaxArrangements,
                                              bool planOnly = false);
inline SliderSolution SolveSlider(const SliderBoard& board) {
  return SolveSlider(board, StartPositions(board));
}

}  // namespace tb
