// The world-space games' camera: the game area fits the screen band between the top bar and the
// bottom strip, centred in it and as large as fits, on phone and tablet shapes.
#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
}  // namespace tb
