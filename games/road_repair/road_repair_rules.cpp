// Road repair rules: sides, turns, neighbours and the trace.
#include "games/road_repair/road_repair_rules.h"

#include <algorithm>
#include <cmath>

namespace tb::road {

// Reduces the game to arithmetic on side numbers 0 to 3 and tile indices 0 to 39, with no shared
// state. A kind gives the unturned sides, quarter turns shift them, and TraceExit takes a road
// through one tile. TraceRoad repeats that step with Neighbour until a tile refuses the road or
// the board ends. -1 stands for no exit or no tile.
std::optional<TileKind> FixedKind(int code) {
  if (code == kCodeStraight)
    return TileKind::Straight;
  if (code == kCodeCurve)
    return TileKind::Curve;
  return std::nullopt;
}

TileKind KindFromDraw(int draw) {
  return draw == 1 ? TileKind::Straight : TileKind::Curve;
}

int Opposite(int side) {
  return side + 2 < 4 ? side + 2 : side - 2;
}

// The remainder of a negative number is negative in C++, hence the added 4: side 0 turned by -1
// gives -1, then 3.
int TurnSide(int side, int quarterTurns) {
  return ((side + quarterTurns) % 4 + 4) % 4;
}

OpenSides UnturnedSides(TileKind kind) {
  return kind == TileKind::Straight ? OpenSides{kRight, kLeft} : OpenSides{kLeft, kDown};
}

// Both sides shift alike and keep their order: a curve {1, 2} after 3 turns is {0, 1}.
OpenSides TurnedSides(OpenSides sides, int quarterTurns) {
  return {TurnSide(sides.side1, quarterTurns), TurnSide(sides.side2, quarterTurns)};
}

OpenSides SidesOf(TileKind kind, int quarterTurns) {
  return TurnedSides(UnturnedSides(kind), quarterTurns);
}

int QuarterTurnsOf(float degrees) {
  // Rounding absorbs small float errors: 269.9 degrees gives 3. An angle of -90 gives -1, which
  // the next line wraps to 3.
  const long turns = std::lround(degrees / 90.0f);
  return static_cast<int>(((turns % 4) + 4) % 4);
}

int Neighbour(int tile, int side) {
  if (tile < 0 || tile >= kTileCount)
    return -1;
  // Sideways steps need the column, since the index alone would run into the next row: right of
  // tile 4 would be tile 5, the first of row 1.
  const int column = tile % kColumns;
  switch (side) {
    case kUp:
      return tile - kColumns >= 0 ? tile - kColumns : -1;
    case kLeft:
      return column >= 1 ? tile - 1 : -1;
    case kDown:
      return tile + kColumns < kTileCount ? tile + kColumns : -1;
    case kRight:
      return column <= kColumns - 2 ? tile + 1 : -1;
    default:
      return -1;
  }
}

int StartTileOf(int startColumn) {
  return kBottomRow * kColumns + startColumn;
}
int EndTileOf(int endColumn) {
  return endColumn;
}

int TraceExit(OpenSides sides, int from) {
  // A curve {1, 2} entered with `from` 0 needs side 2 and is left through 1; with `from` 1 it
  // needs side 3 and stops the road.
  const int need = Opposite(from);
  if (!sides.Has(need))
    return -1;
  return sides.side1 == need ? sides.side2 : sides.side1;
}

RoadTrace TraceRoad(const BoardSides& board, int startTile, int endTile) {
  RoadTrace trace;
  int tile = startTile;
  int from = kUp;  // the start marker sits below the start tile
  // The bound only guards against a broken board (sides that are not two different ones).
  while (tile >= 0 && static_cast<int>(trace.road.size()) < kTileCount) {
    const int exit = TraceExit(board[static_cast<size_t>(tile)], from);
    if (exit < 0)
      return trace;
    // Added only after the tile has accepted the road, so the tile that blocks it is not listed.
    trace.road.push_back(tile);
    const int next = Neighbour(tile, exit);
    if (next < 0) {
      trace.ranOffBoard = true;
      const bool onRoad =
          std::find(trace.road.begin(), trace.road.end(), endTile) != trace.road.end();
      // The range test comes first because it guards the board lookup in the same expression.
      trace.complete = endTile >= 0 && endTile < kTileCount &&
                       RoadComplete(onRoad, board[static_cast<size_t>(endTile)]);
      return trace;
    }
    tile = next;
    from = exit;
  }
  return trace;
}

bool RoadComplete(bool endTileOnRoad, OpenSides endSides) {
  return endTileOnRoad && endSides.Has(kUp);
}

}  // namespace tb::road
