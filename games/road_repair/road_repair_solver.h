// Solving road repair boards: the road needing the fewest taps from one start, and the proof that
// a layout can be solved from every start its random draws can deal.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/road_repair/road_repair_rules.h"

namespace tb::road {

// A dealt tile: its kind and how many quarter turns counter-clockwise it stands from unturned.
struct StartTile {
  TileKind kind = TileKind::Straight;
  int turns = 0;
};
using StartBoard = std::array<StartTile, kTileCount>;

// Taps (each a quarter turn counter-clockwise) that bring a tile standing at `turns` to open on
// sides a and b; -1 when its kind never joins those two sides.
int TapsToJoin(TileKind kind, int turns, int a, int b);
// The most taps a tile can need to join two sides its kind can join: two of a straight's four
// turns fit, so at most 1; one of a curve's, so at most 3.
int WorstTaps(TileKind kind);

struct RoadPlan {
  bool found = false;
  std::vector<int> road;               // tiles from the start tile to the end tile
  std::array<int, kTileCount> taps{};  // taps per tile, 0 off the road
  int totalTaps = 0;
};
// The road from below the start tile out through the top of the end tile that needs the fewest
// taps from this start (an exhaustive search over roads, so the fewest there are).
RoadPlan CheapestRoad(const StartBoard& board, int startTile, int endTile);

// Every road from below the start tile out through the top of the end tile, with each tile's kind
// known (nullopt: the tile cannot be used), in search order; `visit` returns false to stop.
using KindBoard = std::array<std::optional<TileKind>, kTileCount>;
template <class Visit>
void ForEachRoad(const KindBoard& kinds, int startTile, int endTile, Visit&& visit);

using LayoutCodes = std::array<int, kTileCount>;

// Turns are free (any tile can be turned to any quarter), so a layout can be solved from every
// start exactly when every choice of kinds for its random tiles leaves some road. A road of the
// layout's fixed tiles alone proves it at once; without one, every choice is tried when there
// are few enough random tiles.
struct LayoutProof {
  bool solvable = false;
  std::string reason;      // why not, naming a deal that cannot be solved
  bool fixedRoad = false;  // proven by a road of fixed tiles alone
  // The road that needs the fewest taps at its worst start: 1 per straight and 3 per curve on it.
  std::vector<int> road;
  // Taps that solve every start: that road's worst start. No start needs more taps to win (from
  // some it takes fewer, through other tiles or luckier turns).
  int worstTaps = 0;
  // Tiles that must be right: the fewest tiles on any road the proof found.
  int tilesToSet = 0;
  // The hardest start the search found, and the fewest taps it needs: a start needing exactly
  // `worstTaps` shows the bound is reached.
  StartBoard hardestStart{};
  int hardestStartTaps = 0;
};
inline constexpr int kMostRandomTilesToEnumerate = 16;
LayoutProof ProveLayout(const LayoutCodes& matrix, int startColumn, int endColumn);

// ---- implementation of the template ---------------------------------------------------------

namespace solver_detail {
template <class Visit>
bool Walk(const KindBoard& kinds, int endTile, int tile, int from, uint64_t visited,
          std::vector<int>& road, Visit& visit) {
  const std::optional<TileKind> kind = kinds[static_cast<size_t>(tile)];
  if (!kind)
    return true;
  const int need = Opposite(from);
  const int exits[2] = {*kind == TileKind::Straight ? from : TurnSide(need, 1),
                        *kind == TileKind::Straight ? -1 : TurnSide(need, -1)};
  road.push_back(tile);
  visited |= uint64_t{1} << tile;
  for (int exit : exits) {
    if (exit < 0)
      continue;
    const int next = Neighbour(tile, exit);
    if (next < 0) {
      if (tile == endTile && exit == kUp && !visit(static_cast<const std::vector<int>&>(road))) {
        road.pop_back();
        return false;
      }
      continue;
    }
    if (visited & (uint64_t{1} << next))
      continue;
    if (!Walk(kinds, endTile, next, exit, visited, road, visit)) {
      road.pop_back();
      return false;
    }
  }
  road.pop_back();
  return true;
}
}  // namespace solver_detail

template <class Visit>
void ForEachRoad(const KindBoard& kinds, int startTile, int endTile, Visit&& visit) {
  if (startTile < 0 || startTile >= kTileCount)
    return;
  std::vector<int> road;
  solver_detail::Walk(kinds, endTile, startTile, kUp, 0, road, visit);
}

}  // namespace tb::road
