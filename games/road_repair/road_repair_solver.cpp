// Road repair solver: cheapest roads by exhaustive search, layout proofs and the hardest start.
#include "games/road_repair/road_repair_solver.h"

#include <algorithm>
#include <limits>

namespace tb::road {

// Finds the fewest taps that open a road and proves that a layout has one. CheapestSearch works on
// a board with known turns and tries every road that visits no tile twice, dropping those that
// cannot beat the best so far. ProveLayout works on kinds alone, charging each tile its worst
// number of taps, and deals the random tiles every way when the fixed ones carry no road. Its
// result seeds ClimbToHardestStart, which calls CheapestRoad repeatedly to look for a start that
// costs more.
int TapsToJoin(TileKind kind, int turns, int a, int b) {
  for (int taps = 0; taps < 4; ++taps) {
    const OpenSides s = SidesOf(kind, turns + taps);
    if (s.Has(a) && s.Has(b) && a != b)
      return taps;
  }
  return -1;
}

// A straight looks the same after two quarters, so one tap is its worst. A curve can need three:
// at turns 1 it opens sides 2 and 3, and only three more taps bring it round to 1 and 2.
int WorstTaps(TileKind kind) {
  return kind == TileKind::Straight ? 1 : 3;
}

namespace {

// `road` and `taps` hold the current path and grow and shrink together with the recursion; the
// best pair is a copy of them. The board is held by reference and must outlive the search.
struct CheapestSearch {
  CheapestSearch(const StartBoard& b, int end) : board(b), endTile(end) {}
  const StartBoard& board;
  int endTile;
  int best = std::numeric_limits<int>::max();
  std::vector<int> road, bestRoad;
  std::vector<int> taps, bestTaps;

  void Walk(int tile, int from, uint64_t visited, int cost) {
    const StartTile& t = board[static_cast<size_t>(tile)];
    const int need = Opposite(from);
    struct Option {
      int exit, taps;
    };
    // Two slots are enough: a straight can only go on to the opposite side, a curve only to the
    // two beside it. Entered from below, the exits tried are 3, 0 and 1; a straight keeps 0, a
    // curve 3 and 1.
    Option options[2];
    int count = 0;
    for (int exit : {TurnSide(need, 1), TurnSide(need, 2), TurnSide(need, 3)}) {
      const int n = TapsToJoin(t.kind, t.turns, need, exit);
      if (n >= 0)
        options[count++] = {exit, n};
    }
    // Trying the cheaper exit first tends to lower `best` early, which cuts off more of the
    // search.
    if (count == 2 && options[1].taps < options[0].taps)
      std::swap(options[0], options[1]);
    road.push_back(tile);
    // `visited` is passed by value, so the bit needs no clearing on return. The 1 must be 64 bits
    // wide because tile indices reach 39.
    visited |= uint64_t{1} << tile;
    for (int i = 0; i < count; ++i) {
      const int total = cost + options[i].taps;
      // Equal totals are dropped too, so the first of several equally cheap roads is kept.
      if (total >= best)
        continue;  // taps only add up
      taps.push_back(options[i].taps);
      const int next = Neighbour(tile, options[i].exit);
      if (next < 0) {
        // Leaving the board anywhere but through the end tile's top is a dead end.
        if (tile == endTile && options[i].exit == kUp) {
          best = total;
          bestRoad = road;
          bestTaps = taps;
        }
      } else if (!(visited & (uint64_t{1} << next))) {
        Walk(next, options[i].exit, visited, total);
      }
      taps.pop_back();
    }
    road.pop_back();
  }
};

// The tiles of a road with the sides each joins: entered from below the start tile.
struct Joint {
  int tile, in, out;
};
// Recovers the sides from the tile order. For a road beginning 37, 32, the first joint enters
// through 2 and leaves through 0, because tile 32 is the upper neighbour of 37; that 0 then makes
// the second joint enter through 2.
std::vector<Joint> Joints(const std::vector<int>& road) {
  std::vector<Joint> joints;
  int from = kUp;
  for (size_t i = 0; i < road.size(); ++i) {
    int out = kUp;  // the last tile leaves through the top of the board
    if (i + 1 < road.size())
      for (int side = 0; side < 4; ++side)
        if (Neighbour(road[i], side) == road[i + 1])
          out = side;
    joints.push_back({road[i], Opposite(from), out});
    from = out;
  }
  return joints;
}

// Reads the kind of every tile on the road without a test, so the road may hold only tiles whose
// kind is set.
int WorstTapsOf(const KindBoard& kinds, const std::vector<int>& road) {
  int taps = 0;
  for (int tile : road)
    taps += WorstTaps(*kinds[static_cast<size_t>(tile)]);
  return taps;
}

struct RoadFigures {
  bool any = false;
  std::vector<int> cheapest;  // fewest taps at its worst start, then fewest tiles
  int worstTaps = std::numeric_limits<int>::max();
  int fewestTiles = std::numeric_limits<int>::max();
};
// The two minima can come from different roads. One of 11 tiles with 6 curves costs 5 + 18 = 23
// taps, one of 13 tiles with 4 curves 9 + 12 = 21: worstTaps is then 21 and fewestTiles 11.
RoadFigures Figures(const KindBoard& kinds, int startTile, int endTile) {
  RoadFigures f;
  ForEachRoad(kinds, startTile, endTile, [&](const std::vector<int>& road) {
    f.any = true;
    const int taps = WorstTapsOf(kinds, road);
    const int tiles = static_cast<int>(road.size());
    if (taps < f.worstTaps ||
        (taps == f.worstTaps && tiles < static_cast<int>(f.cheapest.size()))) {
      f.worstTaps = taps;
      f.cheapest = road;
    }
    f.fewestTiles = std::min(f.fewestTiles, tiles);
    return true;
  });
  return f;
}

std::string TileList(const std::vector<int>& tiles) {
  std::string out;
  for (int t : tiles)
    out += (out.empty() ? "" : ", ") + std::to_string(t);
  return out.empty() ? "none" : out;
}

// Climbs from `start` one tile change at a time towards a start needing more taps, within a
// budget of searches; random tiles may change kind too.
void ClimbToHardestStart(const LayoutCodes& matrix, int startTile, int endTile, LayoutProof& proof,
                         StartBoard start) {
  constexpr int kBudget = 3000;
  int searches = 0;
  auto cost = [&](const StartBoard& b) {
    ++searches;
    const RoadPlan plan = CheapestRoad(b, startTile, endTile);
    // -1 ranks a start without a road below every solvable one, so a kind change that breaks all
    // roads is not taken.
    return plan.found ? plan.totalTaps : -1;
  };
  int best = cost(start);
  // A better start is adopted at once and the pass goes on from it. The climb ends after a full
  // pass without gain or when the budget is spent, so the result is the hardest start found, not a
  // proven maximum.
  for (bool improved = true; improved && searches < kBudget;) {
    improved = false;
    for (int k = 0; k < kTileCount && searches < kBudget; ++k) {
      const size_t i = static_cast<size_t>(k);
      const bool random = !FixedKind(matrix[i]);
      for (TileKind kind : {TileKind::Straight, TileKind::Curve}) {
        // Fixed tiles may only turn; their kind belongs to the layout.
        if (!random && kind != start[i].kind)
          continue;
        for (int turns = 0; turns < 4 && searches < kBudget; ++turns) {
          if (kind == start[i].kind && turns == start[i].turns)
            continue;
          StartBoard trial = start;
          trial[i] = {kind, turns};
          const int c = cost(trial);
          if (c > best) {
            best = c;
            start = trial;
            improved = true;
          }
        }
      }
    }
  }
  proof.hardestStart = start;
  proof.hardestStartTaps = best;
}

}  // namespace

RoadPlan CheapestRoad(const StartBoard& board, int startTile, int endTile) {
  RoadPlan plan;
  // The walk indexes the board with the start tile, so it must be on it. An end tile off the board
  // needs no test: no tile matches it and the plan stays not found.
  if (startTile < 0 || startTile >= kTileCount)
    return plan;
  CheapestSearch search(board, endTile);
  search.Walk(startTile, kUp, 0, 0);
  if (search.bestRoad.empty())
    return plan;
  plan.found = true;
  plan.road = search.bestRoad;
  plan.totalTaps = search.best;
  // bestTaps follows the order of the road, while plan.taps is indexed by board tile.
  for (size_t i = 0; i < plan.road.size(); ++i)
    plan.taps[static_cast<size_t>(plan.road[i])] = search.bestTaps[i];
  return plan;
}

LayoutProof ProveLayout(const LayoutCodes& matrix, int startColumn, int endColumn) {
  LayoutProof proof;
  const int startTile = StartTileOf(startColumn);
  const int endTile = EndTileOf(endColumn);
  if (startColumn < 0 || startColumn >= kColumns || endColumn < 0 || endColumn >= kColumns) {
    proof.reason = "the start or end column is off the board";
    return proof;
  }

  KindBoard kinds{};
  std::vector<int> randomTiles;
  for (int k = 0; k < kTileCount; ++k) {
    kinds[static_cast<size_t>(k)] = FixedKind(matrix[static_cast<size_t>(k)]);
    if (!kinds[static_cast<size_t>(k)])
      randomTiles.push_back(k);
  }

  RoadFigures figures = Figures(kinds, startTile, endTile);
  KindBoard dealt = kinds;  // the deal the figures belong to
  if (figures.any) {
    // This road uses no random tile, so it stands in every deal. The random tiles still need some
    // kind, because the start board below reads one for every tile.
    proof.fixedRoad = true;
    for (int k : randomTiles)
      dealt[static_cast<size_t>(k)] = TileKind::Curve;
  } else if (static_cast<int>(randomTiles.size()) > kMostRandomTilesToEnumerate) {
    proof.reason = "no road runs through the fixed tiles alone, and " +
                   std::to_string(randomTiles.size()) +
                   " random tiles are too many to try every deal";
    return proof;
  } else {
    // Every deal of the random tiles must leave a road; the worst deal sets the figures.
    figures = RoadFigures{};
    // Here the maximum over the deals is wanted, so the figures start below any real value instead
    // of at the largest int.
    figures.worstTaps = -1;
    figures.fewestTiles = -1;
    // Three random tiles make 8 deals. With none there is a single deal, which fails again and
    // supplies the reason.
    const uint32_t deals = uint32_t{1} << randomTiles.size();
    for (uint32_t deal = 0; deal < deals; ++deal) {
      KindBoard trial = kinds;
      std::vector<int> straights, curves;
      for (size_t b = 0; b < randomTiles.size(); ++b) {
        // Bit b decides random tile b: deal 5, binary 101, makes the first and third straight and
        // the second a curve.
        const bool straight = (deal >> b) & 1u;
        trial[static_cast<size_t>(randomTiles[b])] =
            straight ? TileKind::Straight : TileKind::Curve;
        (straight ? straights : curves).push_back(randomTiles[b]);
      }
      const RoadFigures f = Figures(trial, startTile, endTile);
      if (!f.any) {
        proof.reason = randomTiles.empty()
                           ? "no road joins the markers, whatever the turns"
                           : "no road joins the markers when the random tiles deal straights at " +
                                 TileList(straights) + " and curves at " + TileList(curves);
        return proof;
      }
      // Each deal counts with its cheapest road, and the dearest of these is kept along with its
      // deal, so road and kinds belong together. The tile count below is maximised separately and
      // may come from another deal.
      if (f.worstTaps > figures.worstTaps) {
        figures.worstTaps = f.worstTaps;
        figures.cheapest = f.cheapest;
        dealt = trial;
      }
      figures.fewestTiles = std::max(figures.fewestTiles, f.fewestTiles);
    }
  }
  proof.solvable = true;
  proof.road = figures.cheapest;
  proof.worstTaps = figures.worstTaps;
  proof.tilesToSet = figures.fewestTiles;

  // Start the climb from the road's own worst start: every tile on it as far from right as it
  // can stand.
  StartBoard start{};
  for (int k = 0; k < kTileCount; ++k)
    start[static_cast<size_t>(k)] = {*dealt[static_cast<size_t>(k)], 0};
  for (const Joint& j : Joints(proof.road)) {
    StartTile& t = start[static_cast<size_t>(j.tile)];
    // A straight reaches its worst at two of the four turns and the later one stays; a curve does
    // so at one. Tiles off the road keep turn 0.
    for (int turns = 0; turns < 4; ++turns)
      if (TapsToJoin(t.kind, turns, j.in, j.out) == WorstTaps(t.kind))
        t.turns = turns;
  }
  ClimbToHardestStart(matrix, startTile, endTile, proof, start);
  return proof;
}

}  // namespace tb::road
