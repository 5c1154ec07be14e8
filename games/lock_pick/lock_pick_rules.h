// The lock pick rules as plain computation: which pins a tap moves, and the shortest way to get
// every pin of a row down. A row is a bit mask, bit i set while pin i is down.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tb::lockpick {

// Rows longer than this are not searched (the search walks every state of a row).
inline constexpr int kMaxSolverPins = 16;

using RowMask = uint32_t;

// The row neighbours a tap on pin `index` also moves, the left one first; an edge pin has one.
std::vector<int> TapNeighbours(int pinCount, int index);
// Every pin a tap on `index` moves: the pin itself and its neighbours.
RowMask TapMask(int pinCount, int index);
// The row after a tap on `index` has moved its pins to their other position.
RowMask ApplyTap(RowMask down, int pinCount, int index);
// All pins start up; a start pattern moves each pin it lists (listing a pin twice moves it back).
RowMask PatternDownMask(const std::vector<int>& indexes);
RowMask AllDown(int pinCount);

// The fewest taps that bring every pin of the row down, in ascending pin order; empty when the
// row is already down, nullopt when no sequence of taps can do it.
std::optional<std::vector<int>> ShortestSolution(int pinCount, RowMask down);

}  // namespace tb::lockpick
