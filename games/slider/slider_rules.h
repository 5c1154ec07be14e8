// The slider's four directions: a block's sides, and the one-cell steps towards them.
#pragma once

#include "engine/core/math.h"

namespace tb {

// A block's sides, in the order its side markers are authored.
enum class SliderSide { Top = 0, Bot = 1, Right = 2, Left = 3 };
inline constexpr int kSliderSideCount = 4;

// The unit step of a side on the grid (Top is up).
Vec2 SliderSideDirection(SliderSide side);
const char* SliderSideName(SliderSide side);
SliderSide OppositeSide(SliderSide side);

}  // namespace tb
