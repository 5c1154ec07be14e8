// The flag at the edge of the maze's room: shown only while the exit is out of sight, inside the
// room on the line from its middle towards the exit, and gone again once the exit comes into view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/kit/game_area_camera.h"
#include "content/kit/ui_kit.h"
#include "content/labyrinth/exit_pointer.h"
#include "engine/world/camera.h"
#include "tests/ui/ui_fixture.h"

namespace tb {
namespace {

TEST(LabyrinthExitPointer, PointsFromTheRoomsEdgeTowardsAnExitOutOfSight) {
  test::UiScene t(360, 640);
  SceneObject* game = t.scene.CreateObject("Game");
  GameAreaCamera* framing = kit::AddGameAreaCamera(game, {0, 0}, {20, 20}, 400);
  framing->minPixelsPerUnit = 36;
  SceneObject* ball = game->CreateChild("Ball");
  framing->follow = ball;
  SceneObject* exit = game->CreateChild("Exit");
  SceneObject* canvas = t.scene.Add(kit::MakeShapedCanvas("Canvas", 10));
  auto* pointer = kit::MakeStretched(canvas, "Pointer")->AddComponent<ExitPointer>();
  SceneObject* flag = kit::MakeRect(pointer->GameObject(), "Flag", kit::kCenter, {0, 0}, {90, 90});
  pointer->look = flag;
  pointer->framing = framing;
  pointer->exit = exit;
  Camera* cam = framing->GameObject()->GetComponent<Camera>();

  struct Case {
    Vec2 ball, exit;
    bool showing;
  } cases[] = {
      {{-8, 8}, {8, -8}, true},   // far corners
      {{-8, 0}, {9, 0}, true},    // straight across
      {{0, 0}, {1, 1}, false},    // beside the ball
      {{8, -7}, {8, -8}, false},  // the ball has reached it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "exit " << c.exit.x << "," << c.exit.y);
    ball->GetTransform().SetPosition({c.ball.x, c.ball.y, 0});
    exit->GetTransform().SetPosition({c.exit.x, c.exit.y, 0});
    t.scene.Frame(1.0 / 60);
    t.scene.Frame(1.0 / 60);
    EXPECT_EQ(pointer->Showing(), c.showing);
    EXPECT_EQ(flag->ActiveSelf(), c.showing);
    if (!c.showing)
      continue;
    const GameAreaCamera::Band band = framing->FreeBand();
    const Vec2 at = test::CentreOf(flag);
    const Vec2 middle{band.left + band.width / 2, band.bottom + band.height / 2};
    const Vec2 towards = cam->WorldToScreenPoint({c.exit.x, c.exit.y, 0}).XY() - middle;
    const Vec2 placed = at - middle;
    // Inside the room, at its edge, on the line towards the exit.
    EXPECT_GT(at.x, band.left);
    EXPECT_LT(at.x, band.left + band.width);
    EXPECT_GT(at.y, band.bottom);
    EXPECT_LT(at.y, band.bottom + band.height);
    EXPECT_NEAR(placed.x * towards.y - placed.y * towards.x, 0,
                0.02f * towards.Length() * placed.Length());
    EXPECT_GT(placed.x * towards.x + placed.y * towards.y, 0);
    const float edge =
        std::max(std::fabs(placed.x) / (band.width / 2), std::fabs(placed.y) / (band.height / 2));
    EXPECT_GT(edge, 0.7f);
  }
}

}  // namespace
}  // namespace tb
