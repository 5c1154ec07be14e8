// Layouts by the screen's shape: a phone turned from portrait to landscape and back gets each
// shape's placements, boards fill their area, tile grids reflow, and the world camera keeps the
// landscape strips.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/kit/game_area_camera.h"
#include "content/kit/shape_layout.h"
#include "content/kit/ui_kit.h"
#include "engine/world/camera.h"
#include "tests/ui/ui_fixture.h"

namespace tb {
namespace {

using kit::Placement;

// The screen rectangle of an element, turned or not: left, bottom, right, top in pixels.
struct ScreenBox {
  float left, bottom, right, top;
};
ScreenBox BoxOf(SceneObject* o) {
  Vec2 c[4];
  o->GetComponent<RectTransform>()->ScreenCorners(c);
  ScreenBox b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const Vec2& p : c) {
    b.left = std::min(b.left, p.x);
    b.right = std::max(b.right, p.x);
    b.bottom = std::min(b.bottom, p.y);
    b.top = std::max(b.top, p.y);
  }
  return b;
}

struct Turned : test::UiScene {
  Turned() : UiScene(390, 844) {}
  void Turn(int w, int h) {
    scene.GetInput().SetScreenSize(w, h);
    scene.Frame(1.0 / 60);
  }
};

TEST(ShapeLayout, ATurnedPhoneGetsEachShapesPlacementAndTheCanvasReferenceTurnsWithIt) {
  Turned t;
  auto canvasOwner = kit::MakeShapedCanvas("Shaped", 0);
  SceneObject* canvas = t.scene.Add(std::move(canvasOwner));
  auto* c = canvas->GetComponent<Canvas>();
  // Portrait: a bar along the bottom; landscape: a column at the left, under a top strip.
  SceneObject* panel = canvas->CreateChild("Panel");
  kit::PlaceByShape(panel, Placement::At(kit::kBottom, {0, 48}, {984, 300}),
                    Placement::At(kit::kTopLeft, {48, -224}, {600, 500}));
  auto portraitOnly = kit::MakeCanvas("Portrait", 1);
  Canvas* fixed = t.scene.Add(std::move(portraitOnly))->GetComponent<Canvas>();
  t.scene.Frame(1.0 / 60);

  const float portraitScale = 390.0f / 1080;
  EXPECT_NEAR(c->ScaleFactor(), portraitScale, 1e-4);
  EXPECT_FALSE(c->Landscape());
  ScreenBox p = BoxOf(panel);
  EXPECT_NEAR(p.bottom, 48 * portraitScale, 0.5f);
  EXPECT_NEAR(p.right - p.left, 984 * portraitScale, 0.5f);
  EXPECT_NEAR((p.left + p.right) / 2, 195, 0.5f);

  t.Turn(844, 390);
  // The 1920 x 1080 reference: the height decides, as the width did in portrait.
  const float landscapeScale = 390.0f / 1080;
  EXPECT_TRUE(c->Landscape());
  EXPECT_NEAR(c->ScaleFactor(), landscapeScale, 1e-4);
  EXPECT_NEAR(c->SizeInUnits().y, 1080, 0.5f);
  ScreenBox l = BoxOf(panel);
  EXPECT_NEAR(l.left, 48 * landscapeScale, 0.5f);
  EXPECT_NEAR(l.top, 390 - 224 * landscapeScale, 0.5f);
  EXPECT_NEAR(l.right - l.left, 600 * landscapeScale, 0.5f);
  EXPECT_NEAR(l.top - l.bottom, 500 * landscapeScale, 0.5f);
  EXPECT_TRUE(panel->GetComponent<ShapeLayout>()->PlacedLandscape());
  // A canvas that does not follow the shape keeps the portrait column.
  EXPECT_FALSE(fixed->Landscape());
  EXPECT_NEAR(fixed->ScaleFactor(), 390.0f / 1920, 1e-4);

  t.Turn(390, 844);
  ScreenBox back = BoxOf(panel);
  EXPECT_NEAR(back.bottom, p.bottom, 0.5f);
  EXPECT_NEAR(back.left, p.left, 0.5f);
  EXPECT_NEAR(back.right, p.right, 0.5f);
  EXPECT_FALSE(panel->GetComponent<ShapeLayout>()->PlacedLandscape());
}

TEST(ShapeLayout, AnElementInactiveWhileThePhoneTurnsIsPlacedForTheNewShapeWhenShown) {
  Turned t;
  SceneObject* canvas = t.scene.Add(kit::MakeShapedCanvas("Shaped", 0));
  SceneObject* card = canvas->CreateChild("Card");
  kit::PlaceByShape(card, Placement::At(kit::kCenter, {0, 0}, {900, 1200}),
                    Placement::At(kit::kCenter, {0, 0}, {1500, 900}));
  card->SetActive(false);
  t.Turn(844, 390);
  card->SetActive(true);
  t.scene.Frame(1.0 / 60);
  ScreenBox b = BoxOf(card);
  EXPECT_NEAR(b.right - b.left, 1500 * 390.0f / 1080, 0.5f);
}

TEST(FitToParent, ABoardFillsItsAreaInEitherShapeAndTapsFollowTheScale) {
  Turned t;
  SceneObject* canvas = t.scene.Add(kit::MakeShapedCanvas("Shaped", 0));
  SceneObject* area = kit::MakeBoardArea(canvas, 400, 300);
  SceneObject* board = area->CreateChild("Board");
  kit::FitIntoParent(board, {1000, 1000});
  int clicks = 0;
  t.AddButton(board, "Corner", kit::kTopRight, {-50, -50}, {100, 100}, &clicks);
  t.scene.Frame(1.0 / 60);

  // Portrait: the width (1080 less the edges) decides.
  const float k = 390.0f / 1080;
  ScreenBox p = BoxOf(board);
  EXPECT_NEAR(p.right - p.left, (1080 - 2 * kit::kEdge) * k, 0.5f);
  EXPECT_NEAR(p.right - p.left, p.top - p.bottom, 0.5f);

  t.Turn(844, 390);
  // Landscape: the height under the bar decides, beside the side column.
  ScreenBox l = BoxOf(board);
  EXPECT_NEAR(l.top - l.bottom, (1080 - kit::kUnderBar - kit::kEdge) * k, 0.5f);
  EXPECT_GE(l.left, kit::kSideColumnRight * k - 0.5f);
  EXPECT_LE(l.right, 844 - kit::kEdge * k + 0.5f);
  ScreenBox corner = BoxOf(board->FindChild("Corner"));
  t.Tap({(corner.left + corner.right) / 2, (corner.bottom + corner.top) / 2});
  EXPECT_EQ(clicks, 1);
}

TEST(FitToParent, ATallBoardLiesTurnedAcrossALandscapeScreenAndItsFlagStaysUpright) {
  Turned t;
  SceneObject* canvas = t.scene.Add(kit::MakeShapedCanvas("Shaped", 0));
  SceneObject* board = canvas->CreateChild("Board");
  FitToParent* fit = kit::FitIntoParent(board, {500, 1000});
  fit->landscape = {{0, 0},         {500, 1000}, kit::kSideColumnRight, kit::kEdge, kit::kEdge,
                    kit::kUnderBar, -1};
  fit->landscapeDiffers = true;
  int clicks = 0;
  // A tile at the board's top: a quarter turn clockwise puts it at the right.
  t.AddButton(board, "Top", kit::kTop, {0, -50}, {100, 100}, &clicks);
  SceneObject* flag = board->CreateChild("Flag");
  flag->AddComponent<RectTransform>()->Place(kit::kTop, {0, -150}, {100, 100});
  flag->AddComponent<StaysUpright>();
  t.Turn(844, 390);

  const float k = 390.0f / 1080;
  // The board's length runs across the screen, and the height decides the scale.
  const float scale = (1080 - kit::kUnderBar - kit::kEdge) / 500;
  EXPECT_NEAR(fit->CurrentScale(), scale, 1e-3);
  ScreenBox b = BoxOf(board);
  EXPECT_NEAR(b.right - b.left, 1000 * scale * k, 0.5f);
  EXPECT_NEAR(b.top - b.bottom, 500 * scale * k, 0.5f);
  ScreenBox top = BoxOf(board->FindChild("Top"));
  EXPECT_NEAR(top.right, b.right, 0.5f);
  EXPECT_NEAR((top.bottom + top.top) / 2, (b.bottom + b.top) / 2, 0.5f);
  t.Tap({(top.left + top.right) / 2, (top.bottom + top.top) / 2});
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(flag->GetTransform().EulerAngles().z, 0, 1e-3);

  t.Turn(390, 844);
  // Back upright in portrait: the tile at the top again.
  b = BoxOf(board);
  top = BoxOf(board->FindChild("Top"));
  EXPECT_NEAR(top.top, b.top, 0.5f);
  EXPECT_LT(b.right - b.left, b.top - b.bottom);
}

TEST(GridReflow, TilesTakeAsManyColumnsAsFitAndReflowWhenThePhoneTurns) {
  EXPECT_EQ(kit::GridColumnsThatFit(984, 300, 30), 3);
  EXPECT_EQ(kit::GridColumnsThatFit(960, 300, 30), 3);  // exactly three with two gaps
  EXPECT_EQ(kit::GridColumnsThatFit(959, 300, 30), 2);
  EXPECT_EQ(kit::GridColumnsThatFit(2000, 300, 30, 4), 4);
  EXPECT_EQ(kit::GridColumnsThatFit(100, 300, 30), 1);
  // Eleven tiles in threes: the short last row is centred, rows centred on the middle.
  const std::vector<Vec2> at = kit::GridCentres(11, 3, {300, 300}, {30, 30});
  ASSERT_EQ(at.size(), 11u);
  EXPECT_FLOAT_EQ(at[0].x, -330);
  EXPECT_FLOAT_EQ(at[0].y, 495);
  EXPECT_FLOAT_EQ(at[9].x, -165);
  EXPECT_FLOAT_EQ(at[10].x, 165);
  EXPECT_FLOAT_EQ(at[10].y, -495);

  Turned t;
  SceneObject* canvas = t.scene.Add(kit::MakeShapedCanvas("Shaped", 0));
  SceneObject* grid = canvas->CreateChild("Grid");
  grid->AddComponent<RectTransform>()->Stretch(48, 48, 48, 48);
  for (int i = 0; i < 11; ++i)
    grid->CreateChild("Tile" + std::to_string(i))->AddComponent<RectTransform>();
  auto* reflow = grid->AddComponent<GridReflow>();
  t.scene.Frame(1.0 / 60);
  EXPECT_EQ(reflow->Columns(), 3);
  t.Turn(844, 390);
  // 2338 units wide less the edges.
  EXPECT_EQ(reflow->Columns(), 6);
  const Vec2 first = grid->FindChild("Tile0")->GetComponent<RectTransform>()->anchoredPosition;
  EXPECT_FLOAT_EQ(first.x, -2.5f * 330);
  t.Turn(390, 844);
  EXPECT_EQ(reflow->Columns(), 3);
}

// A column of three that fills a tall rectangle: the tiles grow to their cap, then the gaps to
// theirs, and what is left stays around the column; on a landscape screen they stand in a row of
// their landscape size.
TEST(GridReflow, TilesAndGapsGrowToFillATallRectangleUpToTheirCaps) {
  Turned t;
  t.Turn(390, 844);  // 1080 x 2337 units
  SceneObject* canvas = t.scene.Add(kit::MakeShapedCanvas("Shaped", 0));
  SceneObject* column = canvas->CreateChild("Column");
  auto* rt = column->AddComponent<RectTransform>();
  for (int i = 0; i < 3; ++i)
    column->CreateChild("Tile" + std::to_string(i))->AddComponent<RectTransform>();
  auto* reflow = column->AddComponent<GridReflow>();
  reflow->cell = {760, 220};
  reflow->gap = {40, 60};
  reflow->maxColumns = 1;
  reflow->maxCellHeight = 330;
  reflow->maxRowGap = 140;
  reflow->landscapeCell = {560, 260};
  reflow->landscapeMaxColumns = 3;
  auto tileAt = [&](int i) {
    return column->FindChild("Tile" + std::to_string(i))->GetComponent<RectTransform>();
  };
  struct Case {
    float height;  // of the column's rectangle
    float cell, pitch;
  };
  for (const Case& c : {Case{780, 220, 280},      // no room to spare: as designed
                        Case{1080, 320, 380},     // the tiles take it all, gaps as they were
                        Case{1200, 330, 435},     // tiles at their cap, the gaps take the rest
                        Case{1600, 330, 470}}) {  // both at their caps
    SCOPED_TRACE(c.height);
    rt->Place({0.5f, 0.5f}, {0, 0}, {1000, c.height});
    t.scene.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(tileAt(0)->sizeDelta.y, c.cell);
    EXPECT_FLOAT_EQ(tileAt(0)->anchoredPosition.y - tileAt(1)->anchoredPosition.y, c.pitch);
    EXPECT_FLOAT_EQ(tileAt(1)->anchoredPosition.y, 0) << "the column stays centred";
  }
  t.Turn(844, 390);
  rt->Place({0.5f, 0.5f}, {0, 0}, {2000, 1000});
  t.scene.Frame(1.0 / 60);
  EXPECT_EQ(reflow->Columns(), 3);
  EXPECT_EQ(tileAt(0)->sizeDelta, (Vec2{560, 260}));
  EXPECT_FLOAT_EQ(tileAt(1)->anchoredPosition.x - tileAt(0)->anchoredPosition.x, 600);
}

TEST(GameAreaCamera, ALandscapeScreenFramesTheBoardBesideTheSideColumn) {
  Scene scene;
  scene.GetInput().SetScreenSize(844, 390);
  SceneObject* game = scene.CreateObject("Game");
  const Vec2 size{10, 10};
  GameAreaCamera* framing = kit::AddGameAreaCamera(game, {0, 0}, size, 300);
  Camera* cam = framing->GameObject()->GetComponent<Camera>();
  const float k = 390.0f / 1080;
  const Vec3 low = cam->WorldToScreenPoint({-5, -5, 0});
  const Vec3 high = cam->WorldToScreenPoint({5, 5, 0});
  // The full height under the bar, whatever the portrait strip at the bottom.
  EXPECT_NEAR(high.y - low.y, (1080 - kit::kUnderBar - kit::kEdge) * k, 0.5f);
  EXPECT_NEAR(low.y, kit::kEdge * k, 0.5f);
  EXPECT_GE(low.x, kit::kSideColumnRight * k - 0.5f);
  EXPECT_NEAR((low.x + high.x) / 2, (kit::kSideColumnRight * k + 844 - kit::kEdge * k) / 2, 0.5f);

  scene.GetInput().SetScreenSize(390, 844);
  scene.Frame(1.0 / 60);
  // Back in portrait the width decides again, centred on the screen.
  const Vec3 plow = cam->WorldToScreenPoint({-5, -5, 0});
  const Vec3 phigh = cam->WorldToScreenPoint({5, 5, 0});
  EXPECT_NEAR(phigh.x - plow.x, (1080 - 2 * kit::kEdge) * k, 0.5f);
  EXPECT_NEAR((plow.x + phigh.x) / 2, 195, 0.5f);
  EXPECT_GE(plow.y, 300 * k - 0.5f);
}

}  // namespace
}  // namespace tb
