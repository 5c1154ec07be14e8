// The slider's drag rules as plain computation: which side of a block the pointer pulls on, whether
// it pulls far enough to move the block a cell, and whether the main block has reached the exit.
#pragma once

#include <array>

#include "engine/core/math.h"

namespace tb {

// A block's sides, in the order its side markers are authored.
enum class SliderSide { Top = 0, Bot = 1, Right = 2, Left = 3 };
inline constexpr int kSliderSideCount = 4;

// The unit step of a side on the grid (Top is up).
Vec2 SliderSideDirection(SliderSide side);
const char* SliderSideName(SliderSide side);
SliderSide OppositeSide(SliderSide side);

// Distance in the plane of the board: x and y only.
float PlaneDistance(Vec3 a, Vec3 b);

// The side whose marker lies nearest the pointer; on a tie the lower index wins.
SliderSide NearestSide(const std::array<Vec3, kSliderSideCount>& markers, Vec3 pointer);

// The pointer pulls the block a cell when it is at least half a cell further from the block's
// centre than the chosen side's marker is.
bool PullsFarEnough(Vec3 blockCentre, Vec3 marker, Vec3 pointer, float cellSize);

// The main block has arrived when its centre is less than half a cell from the exit point.
bool ReachedExit(Vec3 exitPoint, Vec3 blockCentre, float cellSize);

}  // namespace tb
