// The world-space games' camera: the game area fits the screen band between the top bar and the
// bottom strip, centred in it and as large as fits, on phone and tablet shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/kit/game_area_camera.h"
#include "engine/core/scene.h"
#include "engine/world/camera.h"

namespace tb {
namespace {

TEST(GameAreaCamera, FramesTheAreaInTheFreeBandOnEveryScreenShape) {
  struct Case {
    int width, height;
  } screens[] = {{1080, 1920}, {1080, 2520}, {1536, 2048}, {720, 1280}};
  for (const Case& s : screens) {
    SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
    Scene scene;
    scene.GetInput().SetScreenSize(s.width, s.height);
    SceneObject* game = scene.CreateObject("Game");
    const Vec2 centre{3, -2}, size{8, 10};
    GameAreaCamera* framing = kit::AddGameAreaCamera(game, centre, size, 300);
    Camera* cam = framing->GameObject()->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(Camera::Main(scene), cam);

    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    const float ui = std::min(w / 1080, h / 1920);
    const float bandBottom = framing->bottomReserved * ui;
    const float bandTop = h - framing->topReserved * ui;
    const float side = framing->sideReserved * ui;
    const Vec3 low = cam->WorldToScreenPoint({centre.x - size.x / 2, centre.y - size.y / 2, 0});
    const Vec3 high = cam->WorldToScreenPoint({centre.x + size.x / 2, centre.y + size.y / 2, 0});
    EXPECT_GE(low.x, side - 0.5f);
    EXPECT_LE(high.x, w - side + 0.5f);
    EXPECT_GE(low.y, bandBottom - 0.5f);
    EXPECT_LE(high.y, bandTop + 0.5f);
    // As large as fits: it touches the band's sides or its top and bottom.
    const bool fillsWidth = std::abs(low.x - side) < 1 && std::abs(high.x - (w - side)) < 1;
    const bool fillsHeight = std::abs(low.y - bandBottom) < 1 && std::abs(high.y - bandTop) < 1;
    EXPECT_TRUE(fillsWidth || fillsHeight);
    // Centred in the band.
    EXPECT_NEAR((low.x + high.x) / 2, w / 2, 0.5f);
    EXPECT_NEAR((low.y + high.y) / 2, (bandBottom + bandTop) / 2, 0.5f);
  }
}

TEST(GameAreaCamera, FramesAgainWhenTheScreenChanges) {
  Scene scene;
  scene.GetInput().SetScreenSize(1080, 1920);
  SceneObject* game = scene.CreateObject("Game");
  GameAreaCamera* framing = kit::AddGameAreaCamera(game, {0, 0}, {10, 10}, 0);
  Camera* cam = framing->GameObject()->GetComponent<Camera>();
  const float before = cam->PixelsPerUnit();
  scene.GetInput().SetScreenSize(540, 960);
  scene.Frame(1.0f / 60);
  EXPECT_NEAR(cam->PixelsPerUnit(), before / 2, 0.01f);
}

// The free band on a screen, in pixels: left, bottom, right, top.
struct BandEdges {
  float left, bottom, right, top;
};
BandEdges EdgesOf(const GameAreaCamera& framing) {
  const GameAreaCamera::Band b = framing.FreeBand();
  return {b.left, b.bottom, b.left + b.width, b.bottom + b.height};
}

TEST(GameAreaCamera, ATallAreaLiesAcrossALandscapeScreen) {
  Scene scene;
  scene.GetInput().SetScreenSize(844, 390);
  SceneObject* game = scene.CreateObject("Game");
  const Vec2 centre{1, 2}, tall{4.8f, 6.8f};
  GameAreaCamera* framing = kit::AddGameAreaCamera(game, centre, {5, 7}, 300);
  framing->landscapeAreaSize = tall;
  framing->landscapeQuarterTurns = 1;
  framing->Frame();
  Camera* cam = framing->GameObject()->GetComponent<Camera>();
  const BandEdges band = EdgesOf(*framing);
  // The area's top edge is at the screen's left, its long side across.
  const Vec3 top = cam->WorldToScreenPoint({centre.x, centre.y + tall.y / 2, 0});
  const Vec3 bottom = cam->WorldToScreenPoint({centre.x, centre.y - tall.y / 2, 0});
  const Vec3 right = cam->WorldToScreenPoint({centre.x + tall.x / 2, centre.y, 0});
  EXPECT_LT(top.x, bottom.x);
  EXPECT_NEAR(top.y, bottom.y, 0.5f);
  EXPECT_NEAR(bottom.x - top.x, tall.y * cam->PixelsPerUnit(), 0.5f);
  // As large as fits: its short side fills the band's height, and it is centred in the band.
  EXPECT_NEAR(right.y - bottom.y, (band.top - band.bottom) / 2, 0.5f);
  EXPECT_NEAR((top.x + bottom.x) / 2, (band.left + band.right) / 2, 0.5f);
  EXPECT_NEAR(top.y, (band.bottom + band.top) / 2, 0.5f);
  // A press in the band's middle lands on the area's centre.
  const Vec3 middle =
      cam->ScreenToWorldPoint({(band.left + band.right) / 2, (band.bottom + band.top) / 2, 0});
  EXPECT_NEAR(middle.x, centre.x, 0.01f);
  EXPECT_NEAR(middle.y, centre.y, 0.01f);

  // A mark on the board stands upright on the screen, turned with the view.
  SceneObject* mark = game->CreateChild("Mark");
  mark->AddComponent<UprightOnScreen>();
  scene.Frame(1.0f / 60);
  EXPECT_NEAR(mark->GetTransform().EulerAngles().z, cam->GetTransform().EulerAngles().z, 0.01f);
  EXPECT_NE(cam->GetTransform().EulerAngles().z, 0.0f);

  // On a portrait screen the same camera shows the portrait area upright.
  scene.GetInput().SetScreenSize(390, 844);
  framing->Frame();
  const Vec3 up = cam->WorldToScreenPoint({centre.x, centre.y + 1, 0});
  const Vec3 mid = cam->WorldToScreenPoint({centre.x, centre.y, 0});
  EXPECT_NEAR(up.x, mid.x, 0.01f);
  EXPECT_GT(up.y, mid.y);
}

TEST(GameAreaCamera, AnAreaTooBigForTheLeastScaleFollowsItsTargetAndStaysInside) {
  Scene scene;
  scene.GetInput().SetScreenSize(390, 844);
  SceneObject* game = scene.CreateObject("Game");
  const Vec2 centre{0, 0}, size{20, 20};
  GameAreaCamera* framing = kit::AddGameAreaCamera(game, centre, size, 300);
  SceneObject* ball = game->CreateChild("Ball");
  framing->follow = ball;
  Camera* cam = framing->GameObject()->GetComponent<Camera>();
  framing->Frame();
  const float fits = cam->PixelsPerUnit();
  framing->minPixelsPerUnit = 2 * fits;
  const BandEdges band = EdgesOf(*framing);
  struct Case {
    Vec2 at;
    const char* what;
  } cases[] = {
      {{0, 0}, "the middle: the view stays on the area's centre"},
      {{9, 9}, "a corner: the view goes there, no further than the area's edge"},
      {{-9, 2}, "the left side"},
      {{-8.5f, 2.5f}, "a little move inside the view: the view waits"},
  };
  Vec3 lastCamera{};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ball->GetTransform().SetPosition({c.at.x, c.at.y, 0});
    const Vec3 before = framing->GetTransform().Position();
    framing->Frame();
    EXPECT_NEAR(cam->PixelsPerUnit(), 2 * fits, 0.01f);
    const Vec3 s = cam->WorldToScreenPoint({c.at.x, c.at.y, 0});
    EXPECT_GT(s.x, band.left);
    EXPECT_LT(s.x, band.right);
    EXPECT_GT(s.y, band.bottom);
    EXPECT_LT(s.y, band.top);
    // The band never shows beyond the area.
    const Vec3 low = cam->ScreenToWorldPoint({band.left, band.bottom, 0});
    const Vec3 high = cam->ScreenToWorldPoint({band.right, band.top, 0});
    EXPECT_GE(low.x, -size.x / 2 - 0.01f);
    EXPECT_GE(low.y, -size.y / 2 - 0.01f);
    EXPECT_LE(high.x, size.x / 2 + 0.01f);
    EXPECT_LE(high.y, size.y / 2 + 0.01f);
    lastCamera = framing->GetTransform().Position();
    if (c.at.x == 0)
      EXPECT_NEAR(cam->ScreenToWorldPoint({(band.left + band.right) / 2, 0, 0}).x, 0, 0.01f);
    if (c.at.x == -8.5f) {
      EXPECT_NEAR(lastCamera.x, before.x, 1e-4f);
      EXPECT_NEAR(lastCamera.y, before.y, 1e-4f);
    }
  }
  // Without a target the whole area is framed again at the least scale, from its centre.
  ball->SetActive(false);
  framing->Frame();
  EXPECT_NEAR(
      cam->ScreenToWorldPoint({(band.left + band.right) / 2, (band.bottom + band.top) / 2, 0}).x, 0,
      0.01f);
}

TEST(GameAreaCamera, AFollowingViewKeepsToATurnedBoxInsideTheArea) {
  Scene scene;
  scene.GetInput().SetScreenSize(390, 844);
  SceneObject* game = scene.CreateObject("Game");
  GameAreaCamera* framing = kit::AddGameAreaCamera(game, {0, 0}, {14, 14}, 300);
  Camera* cam = framing->GameObject()->GetComponent<Camera>();
  SceneObject* ball = game->CreateChild("Ball");
  SceneObject* board = game->CreateChild("Board");
  framing->follow = ball;
  framing->keepWithin = board;
  framing->keepWithinSize = {9, 9};
  framing->Frame();
  const BandEdges band = EdgesOf(*framing);
  // The least scale shows 10 units across: more than the unturned board, less than the area.
  framing->minPixelsPerUnit = (band.right - band.left) / 10;
  const auto middle = [&] {
    return cam->ScreenToWorldPoint({(band.left + band.right) / 2, (band.bottom + band.top) / 2, 0})
        .XY();
  };
  // Unturned, the board fits across: the view stays on its middle wherever the ball goes.
  ball->GetTransform().SetPosition({4, 0, 0});
  framing->Frame();
  EXPECT_NEAR(middle().x, 0, 0.01f);
  // Turned an eighth, the board is wider than the view: the view goes after the ball, and stops
  // at the turned board's edge.
  board->GetTransform().SetEulerAngles({0, 0, 45});
  ball->GetTransform().SetPosition({6, 0, 0});
  framing->Frame();
  const float reach = (9 * std::sqrt(2.0f) - 10) / 2;
  EXPECT_NEAR(middle().x, reach, 0.01f);
}

}  // namespace
}  // namespace tb
