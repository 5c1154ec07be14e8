// Road repair's hint from the level checker's cheapest-road search.
#include "games/road_repair/road_repair_hint.h"

#include "engine/core/scene_object.h"
#include "games/road_repair/road_repair_controller.h"
#include "games/road_repair/road_repair_item.h"

namespace tb {

// Turns the live tiles into a solver board and the solver's plan into one tap to show. Read
// rebuilds each tile's kind and turns from its open sides through TileOf; PrepareHint hands that
// copy to NextTap, and Picture marks the tile it names. MoveKey encodes the same reading as text.
road::StartTile road::TileOf(OpenSides sides) {
  // Sides 3 and 1 differ by -2, which wraps to 2: a straight. Sides 1 and 2 give 1, and 2 and 1
  // give 3: both curves.
  const int gap = ((sides.side2 - sides.side1) % 4 + 4) % 4;
  const TileKind kind = gap == 2 ? TileKind::Straight : TileKind::Curve;
  for (int turns = 0; turns < 4; ++turns) {
    const OpenSides s = SidesOf(kind, turns);
    // Either order matches, so a straight showing 1 and 3 counts as unturned, the same as 3 and 1.
    if ((s.side1 == sides.side1 && s.side2 == sides.side2) ||
        (s.side1 == sides.side2 && s.side2 == sides.side1))
      return {kind, turns};
  }
  return {kind, 0};
}

HintAnswer road::NextTap(const StartBoard& board, int startTile, int endTile) {
  HintAnswer answer;
  const RoadPlan plan = CheapestRoad(board, startTile, endTile);
  if (!plan.found) {
    answer.kind = HintAnswer::Kind::Stuck;
    return answer;
  }
  for (int tile : plan.road)
    if (plan.taps[static_cast<size_t>(tile)] > 0) {
      answer.kind = HintAnswer::Kind::Step;
      answer.what = {tile};
      return answer;
    }
  answer.kind = HintAnswer::Kind::Solved;
  return answer;
}

bool RoadRepairHint::Read(road::StartBoard& board, bool& turning) const {
  const RoadRepairController* c = controller.Get();
  if (!c || c->startRow < 0 || c->endRow < 0)
    return false;
  turning = false;
  for (int k = 0; k < road::kTileCount; ++k) {
    const RoadRepairItem* tile = c->Tile(k);
    if (!tile)
      return false;
    board[static_cast<size_t>(k)] = road::TileOf({tile->side1, tile->side2});
    // A turning tile still holds its old sides until the turn ends, so callers must know.
    turning = turning || tile->IsTurning();
  }
  return true;
}

HintWork RoadRepairHint::PrepareHint() {
  road::StartBoard board{};
  bool turning = false;
  if (!Read(board, turning) || turning || controller->roadWon)
    return {};
  // The board is captured by value, so the search works on this snapshot, not on the tiles.
  return HintInOneGo([board, start = controller->startRow, end = controller->endRow]() {
    return road::NextTap(board, start, end);
  });
}

std::string RoadRepairHint::MoveKey() const {
  road::StartBoard board{};
  bool turning = false;
  if (!Read(board, turning))
    return {};
  std::string key;
  for (const road::StartTile& t : board)
    key += static_cast<char>('a' + t.turns + (t.kind == road::TileKind::Curve ? 4 : 0));
  return key + (turning ? "t" : "");
}

HintPicture RoadRepairHint::Picture(const HintAnswer& answer) const {
  HintPicture picture;
  const RoadRepairController* c = controller.Get();
  if (answer.kind == HintAnswer::Kind::Stuck) {
    picture.line = "hint.roadRepair.stuck";
    return picture;
  }
  // A solved answer names no tile, so its picture stays empty.
  if (!c || answer.what.empty())
    return picture;
  if (const RoadRepairItem* tile = c->Tile(answer.what[0]))
    picture.marks.push_back(MarkOfUi(tile->GameObject(), 6));
  picture.line = "hint.roadRepair.tap";
  return picture;
}

}  // namespace tb
