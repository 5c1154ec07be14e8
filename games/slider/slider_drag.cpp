// A held block following the finger a cell at a time.
#include "games/slider/slider_drag.h"

#include <cmath>
#include <cstdlib>

namespace tb {

SliderCell SliderWantedCell(SliderCell taken, Vec2 travel, float cellSize) {
  if (!(cellSize > 0))
    return taken;
  // Halves round away from zero: a finger half a cell along moves the block.
  return {taken.x + static_cast<int>(std::lround(travel.x / cellSize)),
          taken.y + static_cast<int>(std::lround(travel.y / cellSize))};
}

std::optional<SliderSide> SliderDragStep(const SliderBoard& board, const SliderPositions& at,
                                         int block, SliderCell wanted) {
  if (block < 0 || static_cast<size_t>(block) >= at.size())
    return std::nullopt;
  const SliderCell now = at[static_cast<size_t>(block)];
  const int dx = wanted.x - now.x, dy = wanted.y - now.y;
  const std::optional<SliderSide> across =
      dx == 0 ? std::nullopt : std::optional(dx > 0 ? SliderSide::Right : SliderSide::Left);
  const std::optional<SliderSide> upDown =
      dy == 0 ? std::nullopt : std::optional(dy > 0 ? SliderSide::Top : SliderSide::Bot);
  const bool acrossFirst = std::abs(dx) > std::abs(dy);
  for (const std::optional<SliderSide>& side :
       {acrossFirst ? across : upDown, acrossFirst ? upDown : across})
    if (side && SliderCanStep(board, at, block, *side))
      return side;
  return std::nullopt;
}

}  // namespace tb
