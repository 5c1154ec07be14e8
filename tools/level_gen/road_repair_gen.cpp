// Road repair boards: a random road that never crosses itself, from below a bottom tile out
// through the top of a top tile, its tiles fixed to the kinds the road needs and every other
// tile left to chance. Boards climb from the last hand-made one to long winding roads, graded by
// the taps that solve the worst start.
#include <set>
#include <stdexcept>

#include "content/kit/bands.h"
#include "content/road_repair/road_board_geometry.h"
#include "content/road_repair/road_matrix_loader.h"
#include "engine/core/data_asset.h"
#include "games/road_repair/road_repair_rules.h"
#include "tools/level_check/level_checks.h"
#include "tools/level_gen/level_gen.h"

namespace tb::levelgen {
namespace {

constexpr const char* kPrefix = "zone_";  // after the hand-made names, which end at "zigzag"
constexpr int kHardest = 70;

struct Road {
  std::vector<int> tiles;
  std::vector<int> exits;  // the side each tile is left through
};

// A self-avoiding walk from the start tile that leaves through the top of a top-row tile once it
// has at least `least` tiles; none when it runs into itself first.
bool WalkRoad(Random& random, int startColumn, int least, Road& road) {
  int tile = road::StartTileOf(startColumn);
  uint64_t visited = 0;
  while (road.tiles.size() < static_cast<size_t>(road::kTileCount)) {
    road.tiles.push_back(tile);
    visited |= uint64_t{1} << tile;
    const int row = tile / road::kColumns;
    if (row == 0 && static_cast<int>(road.tiles.size()) >= least && random.Range(0, 3) == 0) {
      road.exits.push_back(road::kUp);
      return true;
    }
    std::vector<int> sides;
    for (int side : {road::kUp, road::kLeft, road::kRight, road::kDown}) {
      const int next = road::Neighbour(tile, side);
      if (next >= 0 && !(visited & (uint64_t{1} << next)))
        sides.push_back(side);
    }
    if (sides.empty())
      return false;
    const int side = sides[static_cast<size_t>(random.Range(0, static_cast<int>(sides.size())))];
    road.exits.push_back(side);
    tile = road::Neighbour(tile, side);
  }
  return false;
}

int WorstTapsAlong(const Road& road) {
  int taps = 0, from = road::kUp;
  for (int out : road.exits) {
    taps += out == from ? 1 : 3;  // a straight keeps the way it came in; a curve turns
    from = out;
  }
  return taps;
}

nlohmann::ordered_json BoardJson(const Road& road, int startColumn) {
  std::vector<int> matrix(road::kTileCount, road::kCodeRandom);
  int from = road::kUp;  // the start tile is entered from below: the road left "up" into it
  for (size_t i = 0; i < road.tiles.size(); ++i) {
    const int in = road::Opposite(from), out = road.exits[i];
    matrix[static_cast<size_t>(road.tiles[i])] =
        road::Opposite(in) == out ? road::kCodeStraight : road::kCodeCurve;
    from = out;
  }
  const int endColumn = road.tiles.back() % road::kColumns;
  nlohmann::ordered_json out;
  out["matrix"] = matrix;
  out["startIndex"] = startColumn;
  out["startRow"] = static_cast<int>(road::ColumnX(startColumn));
  out["endIndex"] = endColumn;
  out["endRow"] = static_cast<int>(road::ColumnX(endColumn));
  return out;
}

void Generate(Context& context) {
  const auto folder = context.content / "road_repair" / "layouts";
  RemoveGenerated(folder, kPrefix);
  size_t levels = 0;
  std::set<std::string> seen;
  int last = 0;
  for (const RoadMatrix& layout : LoadRoadMatrices(folder)) {
    const levelcheck::LevelResult r = levelcheck::CheckRoadRepairLayout(layout);
    if (!r.solvable)
      throw std::runtime_error("the hand-made layout " + layout.name + " fails: " + r.detail);
    last = r.shortest;
    ++levels;
    nlohmann::ordered_json key = nlohmann::ordered_json(layout.matrix);
    seen.insert(key.dump() + std::to_string(layout.startIndex));
  }
  const int first = last;
  for (int n = 0; n < kGeneratedLevels; ++n) {
    const int target = Target(first, kHardest, n, kGeneratedLevels);
    const int number = static_cast<int>(levels) + 1;
    const auto file = folder / NumberedFile(kPrefix, number);
    bool kept = false;
    for (int attempt = 0; attempt < kMostAttempts && !kept; ++attempt) {
      Road road;
      const int startColumn = context.random.Range(0, road::kColumns);
      if (!WalkRoad(context.random, startColumn, target / 3, road))
        continue;
      // The road's own taps at its worst bound the figure from above: skip the checker when even
      // they fall short of the climb.
      if (WorstTapsAlong(road) < std::max(last, target - 2))
        continue;
      const nlohmann::ordered_json board = BoardJson(road, startColumn);
      const std::string key = board["matrix"].dump() + std::to_string(startColumn);
      if (seen.count(key))
        continue;
      WriteJson(file, board);
      const levelcheck::LevelResult r =
          levelcheck::CheckRoadRepairLayout(ParseRoadMatrix(AssetReader(file)));
      // Never easier than the board before, and close to the climb.
      if (!r.solvable || r.shortest < std::max(last, target - 2) || r.shortest > target + 2)
        continue;
      Report("road_repair", r);
      seen.insert(key);
      last = r.shortest;
      ++levels;
      kept = true;
    }
    if (!kept) {
      std::filesystem::remove(file);
      throw std::runtime_error("no board near " + std::to_string(target) + " taps");
    }
  }
  std::vector<std::string> names;
  for (size_t i = 0; i < levels; ++i)
    names.push_back(kit::BandTemplateName("RoadRepairGame", static_cast<int>(i)));
  SetCatalogueNames(context.content, "road_repair.json", names);
}

const bool kRegistered = Register("road_repair", Generate);

}  // namespace
}  // namespace tb::levelgen
