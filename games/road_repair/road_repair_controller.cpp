// RoadRepairController: board set-up from a layout, the road trace and the win.
#include "games/road_repair/road_repair_controller.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/road_repair/road_repair_item.h"
#include "games/road_repair/road_repair_rules.h"
#include "shell/game_controller.h"

namespace tb {

namespace {

// Start deals a kind to each tile of the chosen layout, links the tiles to their neighbours and
// runs the first trace. A trace whitens the whole board, then the start tile follows those links,
// marking tiles as it goes, and calls CheckWin when the road runs off the board. CheckWin
// therefore reads flags the same trace has just set. Tiles call CheckRoad again after each turn.
void MoveMarker(const Ref<SceneObject>& marker, int x) {
  if (!marker)
    return;
  if (auto* rect = marker->GetComponent<RectTransform>())
    rect->SetAnchoredPosition({static_cast<float>(x), rect->AnchoredPosition().y});
}

}  // namespace

RoadRepairItem* RoadRepairController::Tile(int k) const {
  if (k < 0 || k >= static_cast<int>(buttonsArray.size()))
    return nullptr;
  SceneObject* o = buttonsArray[static_cast<size_t>(k)].Get();
  return o ? o->GetComponent<RoadRepairItem>() : nullptr;
}

void RoadRepairController::Start() {
  // The limits authored content must keep; a broken template leaves the board as it is.
  if (matrixAssets.empty() || buttonsArray.size() != road::kTileCount) {
    Log::Error("road repair: needs at least one layout and 40 tiles");
    return;
  }
  // The whole board is checked before any tile changes, because the set-up below uses each tile
  // and its image without a null test.
  for (int k = 0; k < road::kTileCount; ++k) {
    if (!Tile(k) || !buttonsArray[static_cast<size_t>(k)]->GetComponent<Image>()) {
      Log::Error("road repair: tile " + std::to_string(k) + " lacks its item or image");
      return;
    }
  }

  Random& random = Random::Global();
  currentIndex = GameController::LevelInTemplate(static_cast<int>(matrixAssets.size()));
  const RoadMatrix& layout = matrixAssets[static_cast<size_t>(currentIndex)];
  if (layout.matrix.size() != road::kTileCount) {
    Log::Error("road repair: layout " + layout.name + " does not hold 40 tiles");
    return;
  }
  startRow = road::StartTileOf(layout.startIndex);
  endRow = road::EndTileOf(layout.endIndex);

  for (int row = 0; row < road::kRows; ++row) {
    for (int column = 0; column < road::kColumns; ++column) {
      const int k = road::kColumns * row + column;
      RoadRepairItem* tile = Tile(k);
      std::optional<road::TileKind> kind = road::FixedKind(layout.matrix[static_cast<size_t>(k)]);
      if (!kind)
        kind = road::KindFromDraw(random.Range(0, 2));
      const road::OpenSides sides = road::UnturnedSides(*kind);
      // The unturned sides must be in place before Init, which turns them by a random quarter: a
      // straight's 3 and 1 become 0 and 2 after one turn.
      tile->side1 = sides.side1;
      tile->side2 = sides.side2;
      tile->Init();
      tile->GetComponent<Image>()->sprite =
          *kind == road::TileKind::Straight ? lineSprite : curveSprite;
      for (int side = 0; side < 4; ++side) {
        // Tile 7 gets 2, 6, 12 and 8 for up, left, down and right. An empty link is how the trace
        // notices that the road has left the board.
        const int n = road::Neighbour(k, side);
        tile->neightbours[static_cast<size_t>(side)] =
            n >= 0 ? buttonsArray[static_cast<size_t>(n)] : Ref<SceneObject>();
      }
    }
  }
  MoveMarker(startObj, layout.startRow);
  MoveMarker(endObj, layout.endRow);
  // Set before the first trace, which would otherwise return at once. That trace can already win
  // if the deal happens to connect.
  built_ = true;
  CheckRoad();
}

void RoadRepairController::CheckRoad() {
  if (!built_)
    return;
  // Clearing comes first, or an end tile left active by an earlier trace could pass the win test.
  for (int k = 0; k < road::kTileCount; ++k) {
    if (RoadRepairItem* tile = Tile(k))
      tile->ShowOnRoad(false);
  }
  if (RoadRepairItem* start = Tile(startRow))
    start->CheckNextObj(road::kUp);
}

void RoadRepairController::CheckWin() {
  RoadRepairItem* end = Tile(endRow);
  // A road leaving by any edge gets here, so the end tile itself must be on it and open upwards.
  if (!end || !road::RoadComplete(end->isActive, {end->side1, end->side2}))
    return;
  // One solved board is one win: a tile still turning when the road closes traces it again.
  if (roadWon)
    return;
  roadWon = true;
  if (endObj) {
    if (auto* image = endObj->GetComponent<Image>())
      image->color = Color::Green();
  }
  if (endSolvedMark)
    endSolvedMark->SetActive(true);
  if (GameController* game = GameController::Instance())
    game->OnWin();
}

void RoadRepairController::DescribeState(nlohmann::ordered_json& out) const {
  out["currentIndex"] = currentIndex;
  if (currentIndex >= 0 && currentIndex < static_cast<int>(matrixAssets.size()))
    out["layout"] = matrixAssets[static_cast<size_t>(currentIndex)].name;
  out["startRow"] = startRow;
  out["endRow"] = endRow;
  out["roadWon"] = roadWon;
}

}  // namespace tb
