// Road repair rules without a scene: tile sides and turns, board neighbours and the road trace.
#pragma once

#include <array>
#include <optional>
#include <vector>

namespace tb::road {

// The board: 8 rows of 5 tiles, index = 5 x row + column, row 0 at the top.
inline constexpr int kColumns = 5;
inline constexpr int kRows = 8;
inline constexpr int kTileCount = kColumns * kRows;
inline constexpr int kBottomRow = kRows - 1;

// Sides of a tile, counted counter-clockwise as seen on screen. A quarter turn counter-clockwise
// adds 1 to every open side (3 wraps to 0).
enum Side : int { kUp = 0, kLeft = 1, kDown = 2, kRight = 3 };

enum class TileKind { Straight, Curve };

// Layout codes: 1 a straight, 2 a curve, anything else a kind drawn at random.
inline constexpr int kCodeRandom = 0;
inline constexpr int kCodeStraight = 1;
inline constexpr int kCodeCurve = 2;
std::optional<TileKind> FixedKind(int code);
// The kind a random draw from {0, 1} gives: 1 a straight, 0 a curve.
TileKind KindFromDraw(int draw);

int Opposite(int side);
// `side` after `quarterTurns` counter-clockwise quarter turns (any whole number, negative turns
// clockwise).
int TurnSide(int side, int quarterTurns);

// The two open sides of a tile. A straight's differ by 2, a curve's by 1 (modulo 4).
struct OpenSides {
  int side1 = 0;
  int side2 = 0;
  bool Has(int side) const { return side1 == side || side2 == side; }
  bool operator==(const OpenSides&) const = default;
};
// Unturned: a straight runs left-right (side1 3, side2 1), a curve joins left and down (1, 2).
OpenSides UnturnedSides(TileKind kind);
OpenSides TurnedSides(OpenSides sides, int quarterTurns);
OpenSides SidesOf(TileKind kind, int quarterTurns);
// The whole quarter turns of an angle in degrees, counter-clockwise, 0 to 3.
int QuarterTurnsOf(float degrees);

// The tile beyond `side` of `tile`, or -1 where the board ends.
int Neighbour(int tile, int side);
int StartTileOf(int startColumn);  // bottom row
int EndTileOf(int endColumn);      // top row

// One trace step: the road left the previous tile through `from`, so it needs this tile open on
// the opposite side. Returns the side it leaves this tile through, or -1 when it stops here.
int TraceExit(OpenSides sides, int from);

using BoardSides = std::array<OpenSides, kTileCount>;

struct RoadTrace {
  std::vector<int> road;     // tiles on the connected stretch, from the start tile on
  bool ranOffBoard = false;  // the road left the board, so the win test ran
  bool complete = false;     // it left through the top of the end tile
};
// Follows the road from below the start tile. Each tile has two open sides and the start tile is
// entered from below the board, so no tile is visited twice.
RoadTrace TraceRoad(const BoardSides& board, int startTile, int endTile);
// The win test once the road has left the board: the end tile is on the road and open upwards.
bool RoadComplete(bool endTileOnRoad, OpenSides endSides);

}  // namespace tb::road
