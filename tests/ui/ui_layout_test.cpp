// Canvas scaling and RectTransform layout: edge bars at phone and tablet shapes, turned and
// scaled parents, world placement and angle read-back.
#include "tests/ui/ui_fixture.h"

namespace tb::test {
namespace {

struct Screen {
  int w, h;
  float scale;
};
const Screen kScreens[] = {
    {1080, 1920, 1.0f},            // 9:16 reference
    {1080, 2520, 1.0f},            // 9:21 phone
    {1440, 1920, 1.0f},            // 3:4 tablet
    {720, 1680, 720.0f / 1080},    // 9:21 at a lower resolution: width decides
    {1536, 2048, 2048.0f / 1920},  // 3:4 at a higher resolution: height decides
};

TEST(UiLayoutTest, AnchorsKeepBarsAndCornersAtTheScreenEdges) {
  for (Screen s : kScreens) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    UiScene ui(s.w, s.h);
    Canvas* canvas = ui.AddCanvas("Canvas");
    EXPECT_NEAR(canvas->ScaleFactor(), s.scale, 1e-5);
    ExpectNear(canvas->SizeInUnits(), Vec2(s.w / s.scale, s.h / s.scale));
    SceneObject* root = canvas->GameObject();

    SceneObject* topBar = root->CreateChild("TopBar");
    auto* bar = topBar->AddComponent<RectTransform>();
    bar->anchorMin = {0, 1};
    bar->anchorMax = {1, 1};
    bar->pivot = {0.5f, 1};
    bar->sizeDelta = {0, 200};

    SceneObject* corner = ui.AddBox(root, "Corner", {1, 1}, {-20, -20}, {100, 100});
    corner->GetComponent<RectTransform>()->pivot = {1, 1};

    SceneObject* panel = root->CreateChild("Panel");
    panel->AddComponent<RectTransform>()->Stretch(10, 20, 30, 40);

    ui.scene.Frame(1.0 / 60);
    float k = s.scale;
    Vec2 c[4];
    bar->ScreenCorners(c);
    ExpectNear(c[0], {0, s.h - 200 * k});
    ExpectNear(c[2], {float(s.w), float(s.h)});
    // The element's world position is its pivot in screen pixels (read after the frame's layout).
    ExpectNear(topBar->GetTransform().Position().XY(), {s.w / 2.0f, float(s.h)});

    corner->GetComponent<RectTransform>()->ScreenCorners(c);
    ExpectNear(c[2], {s.w - 20 * k, s.h - 20 * k});
    ExpectNear(c[0], {s.w - 120 * k, s.h - 120 * k});

    auto* prt = panel->GetComponent<RectTransform>();
    prt->ScreenCorners(c);
    ExpectNear(c[0], {10 * k, 20 * k});
    ExpectNear(c[2], {s.w - 30 * k, s.h - 40 * k});
    ExpectNear(prt->Size(), canvas->SizeInUnits() - Vec2(40, 60));
  }
}

TEST(UiLayoutTest, LayoutFollowsScreenResize) {
  UiScene ui(1080, 1920);
  SceneObject* bottom =
      ui.AddBox(ui.AddCanvas("Canvas")->GameObject(), "Bottom", {0.5f, 0}, {0, 50}, {300, 100});
  ui.scene.Frame(1.0 / 60);
  ExpectNear(bottom->GetTransform().Position().XY(), {540, 50});
  ui.scene.GetInput().SetScreenSize(540, 1260);  // half-size 9:21
  ui.scene.Frame(1.0 / 60);
  ExpectNear(bottom->GetTransform().Position().XY(), {270, 25});
}

TEST(UiLayoutTest, TurnedAndScaledParentsCarryTheirChildren) {
  UiScene ui(720, 1280);  // scale 2/3
  const float k = 720.0f / 1080;
  SceneObject* root = ui.AddCanvas("Canvas")->GameObject();
  SceneObject* panel = ui.AddBox(root, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 50});
  auto* prt = panel->GetComponent<RectTransform>();
  prt->SetLocalEulerAngles({0, 0, 90});
  prt->SetLocalScale({2, 2, 1});
  SceneObject* child = ui.AddBox(panel, "Child", {0.5f, 0.5f}, {100, 0}, {10, 10});
  ui.scene.Frame(1.0 / 60);

  Vec2 centre{360, 640};
  // 100 units along the panel's x axis, which now points up, at twice the size.
  ExpectNear(child->GetTransform().Position().XY(), centre + Vec2(0, 200 * k));
  ExpectNear(child->GetComponent<RectTransform>()->WorldPosition(), centre + Vec2(0, 200 * k));
  // The turned bar covers a tall strip, not a wide one.
  EXPECT_TRUE(prt->ContainsScreenPoint(centre + Vec2(0, 350 * k)));
  EXPECT_FALSE(prt->ContainsScreenPoint(centre + Vec2(350 * k, 0)));
  EXPECT_TRUE(prt->ContainsScreenPoint(centre + Vec2(45 * k, 0)));
  EXPECT_FALSE(prt->ContainsScreenPoint(centre + Vec2(55 * k, 0)));

  // Setting a screen position goes back through the turn and the scale.
  auto* crt = child->GetComponent<RectTransform>();
  crt->SetWorldPosition(centre + Vec2(-60 * k, 0));
  ExpectNear(crt->anchoredPosition, {0, 30});
  ExpectNear(crt->WorldPosition(), centre + Vec2(-60 * k, 0));
  ExpectNear(child->GetTransform().Position().XY(), centre + Vec2(-60 * k, 0));
}

TEST(UiLayoutTest, SetAnchoredPositionMovesTheElementAtOnce) {
  UiScene ui;
  SceneObject* pin =
      ui.AddBox(ui.AddCanvas("Canvas")->GameObject(), "Pin", {0.5f, 0.5f}, {0, 0}, {20, 80});
  ui.scene.Frame(1.0 / 60);
  auto* rt = pin->GetComponent<RectTransform>();
  rt->SetAnchoredPosition({rt->AnchoredPosition().x, -120});
  ExpectNear(pin->GetTransform().Position().XY(), {540, 840});
}

TEST(UiLayoutTest, EulerAnglesReadBackNormalisedAndTurnAsWritten) {
  UiScene ui;
  SceneObject* tile =
      ui.AddBox(ui.AddCanvas("Canvas")->GameObject(), "Tile", {0.5f, 0.5f}, {0, 0}, {100, 20});
  auto* rt = tile->GetComponent<RectTransform>();
  struct Case {
    float written, read;
  };
  for (Case c : {Case{-90, 270}, Case{450, 90}, Case{360, 0}, Case{-720, 0}, Case{180, 180}}) {
    rt->SetLocalEulerAngles({0, 0, c.written});
    EXPECT_NEAR(rt->LocalEulerAngles().z, c.read, 1e-3) << c.written;
  }
  // Accumulated turns keep adding up as written; -90 turns the long side upright.
  rt->SetLocalEulerAngles({0, 0, 0});
  for (int i = 0; i < 3; ++i)
    rt->SetLocalEulerAngles(rt->LocalEulerAngles() - Vec3(0, 0, 30));
  EXPECT_NEAR(rt->LocalEulerAngles().z, 270, 1e-3);
  Vec2 c[4];
  rt->ScreenCorners(c);
  // Turned clockwise a quarter: the bottom-left corner lands at the top left.
  ExpectNear(c[0], {530, 1010});
}

}  // namespace
}  // namespace tb::test
