// Builds and registers the road repair game's templates.
#include "content/road_repair/road_repair_content.h"

#include <string>

#include "content/kit/level_caption.h"
#include "content/kit/level_templates.h"
#include "content/kit/shape_layout.h"
#include "content/kit/ui_kit.h"
#include "content/road_repair/road_board_geometry.h"
#include "content/road_repair/road_matrix_loader.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/hint_line_place.h"
#include "games/road_repair/road_repair_controller.h"
#include "games/road_repair/road_repair_hint.h"
#include "games/road_repair/road_repair_item.h"
#include "shell/game_data.h"

namespace tb {

using namespace kit;

namespace {

// Thin light brackets in the four corners of a tile, shown while the tile is on the road. The
// corners stay clear of the road, which meets each edge at its middle, and the brackets turn
// with the tile without changing their look.
SceneObject* AddRoadMark(SceneObject* tile) {
  SceneObject* mark = MakeStretched(tile, "OnRoad");
  constexpr float kInset = 6, kArm = 30, kThick = 6;
  const Color light{kTextPrimary.r, kTextPrimary.g, kTextPrimary.b, 0.9f};
  int n = 0;
  for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) {
    const Vec2 in{corner.x == 0 ? kInset : -kInset, corner.y == 0 ? kInset : -kInset};
    for (Vec2 size : {Vec2{kArm, kThick}, Vec2{kThick, kArm}}) {
      SceneObject* arm = MakeRect(mark, "Bracket" + std::to_string(n++), corner, in, size);
      arm->GetComponent<RectTransform>()->pivot = corner;  // each arm runs in from its corner
      AddImage(arm, "panel_light", light);
    }
  }
  mark->SetActive(false);
  return mark;
}

}  // namespace

std::shared_ptr<SceneObject> BuildRoadRepairTemplate(const std::vector<RoadMatrix>& layouts) {
  const Color accent = AccentFor(static_cast<int>(GameType::RoadRepair));
  auto root = MakeShapedCanvas("RoadRepairGame", 10);
  AddImage(MakeStretched(root.get(), "Background"), "", kBackground, true);

  SceneObject* title = MakeRect(root.get(), "Title", kTop, {0, -(kTopBar + 12)}, {984, 96});
  title->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  AddText(title, Tr("game.RoadRepair.title"), kTitleSize, accent, true);
  MakeLevelCaption(root.get(), kTop, {0, -(kTopBar + 108)}, 96);

  auto* game = root->AddComponent<RoadRepairController>();
  root->AddComponent<RoadRepairHint>()->controller = game;
  // The tile pictures count sides as the game does (0 up, 1 left, 2 down, 3 right, counter-
  // clockwise) and are drawn unturned as the game's pieces: the straight open left and right,
  // the corner left and down. So a tile's angle is its quarter turns x 90, with no offset.
  game->lineSprite = "tile_straight";
  game->curveSprite = "tile_corner";
  game->RotationAudio = AudioClip::Load("turn");
  game->matrixAssets = layouts;

  // The markers move sideways to their layout's columns at setup.
  const Vec2 marker{road::kMarkerSize, road::kMarkerSize};
  SceneObject* end = MakeRect(root.get(), "EndMarker", kCenter, {0, road::kEndMarkerY}, marker);
  AddImage(end, "marker_end");
  SceneObject* solved = MakeRect(end, "Solved", {1, 0}, {-6, 6}, {64, 64});
  AddImage(solved, "check");
  solved->SetActive(false);
  game->endObj = end;
  game->endSolvedMark = solved;
  SceneObject* start =
      MakeRect(root.get(), "StartMarker", kCenter, {0, road::kStartMarkerY}, marker);
  AddImage(start, "marker_start", accent);
  game->startObj = start;

  const Vec2 boardSize{road::kColumns * road::kTilePitch, road::kRows * road::kTilePitch};
  SceneObject* board = MakeRect(root.get(), "Board", kCenter, {0, road::kBoardCentreY}, boardSize);
  for (int k = 0; k < road::kTileCount; ++k) {
    SceneObject* tile = MakeRect(board, "Tile" + std::to_string(k), kCenter, road::TileCentre(k),
                                 {road::kTileSize, road::kTileSize});
    AddImage(tile, game->lineSprite, Color::White(), true);
    auto* button = tile->AddComponent<Button>();
    // A turning tile keeps its look: the button is off only so that it ignores taps.
    button->disabledColor = Color::White();
    tile->AddComponent<RoadRepairItem>()->roadMark = AddRoadMark(tile);
    game->buttonsArray.emplace_back(tile);
  }

  SceneObject* hint = MakeRect(root.get(), "Instruction", kBottom, {0, kEdge}, {984, 100});
  hint->AddComponent<HintLinePlace>();
  hint->GetComponent<RectTransform>()->pivot = {0.5f, 0};
  AddText(hint, Tr("roadRepair.hint"), kBodySize, kTextSecondary);
  // The board fills the height between the level caption and the hint. In landscape the tall
  // board lies across the screen, turned a quarter clockwise (the arrow at the left, the flag at
  // the right), beside a narrow column that leaves it the width its tiles need.
  constexpr float kColumn = 390;
  constexpr float kColumnTitle = 190;  // two lines
  PlaceByShape(title, Placement::Of(*title->GetComponent<RectTransform>()),
               Placement::At(kTopLeft, {kEdge, -kUnderBar}, {kColumn, kColumnTitle}, {0, 1}));
  SceneObject* caption = root->FindChild("LevelCaption");
  PlaceByShape(caption, Placement::Of(*caption->GetComponent<RectTransform>()),
               Placement::At(kTopLeft, {kEdge, -kUnderBar - kColumnTitle},
                             {kColumn, kLevelCaptionHeight}, {0, 1}));
  PlaceByShape(
      hint, Placement::Of(*hint->GetComponent<RectTransform>()),
      Placement::At(kTopLeft, {kEdge, -kUnderBar - kColumnTitle - kLevelCaptionHeight - 30},
                    {kColumn, 300}, {0, 1}));
  SceneObject* play = GroupBoard(root.get(), {"Background", "Title", "LevelCaption", "Instruction"},
                                 {0, 0}, {100, 100});
  auto* fit = play->GetComponent<FitToParent>();
  const Vec2 centre{0, road::kBoardCentreY};
  fit->portrait = {centre, road::kFramedSize,
                   kEdge,  kEdge + 100 + 8,
                   kEdge,  kTopBar + 108 + kLevelCaptionHeight + 8};
  fit->landscape = {centre, road::kFramedSize, kEdge + kColumn + kEdge / 2, kEdge, kEdge, kUnderBar,
                    -1};
  fit->Fit();
  end->AddComponent<StaysUpright>();
  return root;
}

void RegisterRoadRepairTemplates(Scene& scene) {
  kit::RegisterLevelTemplates(scene, GameType::RoadRepair, ReadRoadMatrices(RoadMatricesFolder()),
                              [](const std::string&, const auto& levels, size_t) {
                                return BuildRoadRepairTemplate(levels);
                              });
}

}  // namespace tb
