// EmitWorld: sprite quads in screen pixels through the main camera, in sorting order.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/draw_list.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"

namespace tb {
namespace {

// Fixture for the EmitWorld tests: SetUp fixes the screen and main camera, Sprite adds objects to
// the scene, and each test then emits into a fresh DrawList and reads its commands. World (1, 1)
// lands on the screen centre, pixel (500, 400), with y growing upwards.
class WorldEmitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.GetInput().SetScreenSize(1000, 800);
    SceneObject* cam = scene.CreateObject("cam");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition({1, 1, -10});
    // The orthographic size is half the view's height: 800 pixels over 2 * 4 units.
    cam->AddComponent<Camera>()->orthographicSize = 4;  // 100 pixels per unit
  }
  // The name doubles as the sprite's, so a draw command can be traced back to its object.
  SpriteRenderer* Sprite(const std::string& name, Vec2 pos, int order = 0) {
    SceneObject* o = scene.CreateObject(name);
    o->GetTransform().SetPosition({pos.x, pos.y, 0});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = name;
    r->sortingOrder = order;
    return r;
  }
  Scene scene;
};

// The hundredth of a pixel absorbs float rounding from the rotation and projection.
void ExpectCorner(const DrawVertex& v, Vec2 expected) {
  EXPECT_NEAR(v.pos.x, expected.x, 1e-2f);
  EXPECT_NEAR(v.pos.y, expected.y, 1e-2f);
}

TEST_F(WorldEmitTest, QuadCornersFollowPositionRotationAndScale) {
  SpriteRenderer* r = Sprite("card", {3, 2});
  r->size = {2, 1};
  r->color = Color::Green();
  r->GetTransform().SetLocalScale({1, 2, 1});
  r->GetTransform().SetEulerAngles({0, 0, 90});
  DrawList list;
  EmitWorld(scene, list);
  // ASSERT stops the test here, as indexing an empty list below would be undefined.
  ASSERT_EQ(list.commands.size(), 1u);
  const DrawCommand& c = list.commands[0];
  EXPECT_EQ(c.sprite, "card");
  ASSERT_EQ(c.vertices.size(), 4u);
  // Centre (3, 2) is 2 right and 1 up of the camera: pixel (700, 500). The 2 x 1 sprite scaled
  // to 2 x 2, then turned a quarter: its bottom-left corner (-1, -1) goes to (1, -1).
  ExpectCorner(c.vertices[0], {800, 400});
  // Bottom right: (1, -1) turns to (1, 1), so 700 + 100 and 500 + 100.
  ExpectCorner(c.vertices[1], {800, 600});
  ExpectCorner(c.vertices[2], {600, 600});
  ExpectCorner(c.vertices[3], {600, 400});
  // Size times scale, before the turn: 2 * 1 and 1 * 2 units at 100 pixels each.
  EXPECT_NEAR(c.pixelSize.x, 200, 1e-2f);
  EXPECT_NEAR(c.pixelSize.y, 200, 1e-2f);
  EXPECT_EQ(c.vertices[0].color, Color::Green());
}

TEST_F(WorldEmitTest, SortingOrderThenHierarchyAndOnlyActiveEnabled) {
  // Created out of drawing order, so creation order alone cannot pass; backA and backB tie at -1
  // and must keep theirs.
  Sprite("front", {0, 0}, 5);
  Sprite("backA", {0, 0}, -1);
  Sprite("mid", {0, 0}, 0);
  Sprite("backB", {0, 0}, -1);
  Sprite("off", {0, 0}, 0)->SetEnabled(false);
  Sprite("hidden", {0, 0}, 0)->GameObject()->SetActive(false);
  DrawList list;
  EmitWorld(scene, list);
  std::vector<std::string> order;
  for (const DrawCommand& c : list.commands)
    order.push_back(c.sprite);
  EXPECT_EQ(order, (std::vector<std::string>{"backA", "backB", "mid", "front"}));
}

TEST_F(WorldEmitTest, FlipsMirrorTheTextureNotTheCorners) {
  SpriteRenderer* r = Sprite("arrow", {1, 1});
  r->flipX = true;
  DrawList list;
  EmitWorld(scene, list);
  ASSERT_EQ(list.commands.size(), 1u);
  const auto& v = list.commands[0].vertices;
  ExpectCorner(v[0], {450, 350});    // bottom left stays bottom left on screen
  EXPECT_EQ(v[0].uv, (Vec2{1, 1}));  // ... showing the sprite's bottom-right texel
  EXPECT_EQ(v[1].uv, (Vec2{0, 1}));
}

// Skips the fixture, whose SetUp would add a camera.
TEST(WorldEmit, NothingWithoutACamera) {
  Scene scene;
  scene.CreateObject("s")->AddComponent<SpriteRenderer>();
  DrawList list;
  EmitWorld(scene, list);
  EXPECT_TRUE(list.commands.empty());
}

}  // namespace
}  // namespace tb
