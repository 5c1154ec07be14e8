// Pointer picking among 2D colliders: the single query, the nearest of all hits, the ignored layer.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/world/camera.h"
#include "shell/utils.h"

namespace tb {
namespace {

// Places box colliders under an orthographic camera and checks which object the pointer queries
// return. A test adds its pieces, then PointAt turns a world point into a screen position, queues
// it and runs a frame, because the queries read the pointer from that frame's input. Among several
// hits the winner is the object whose position is nearest, not the one drawn on top or the
// smallest.
class PickingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.GetInput().SetScreenSize(1080, 1920);
    auto cam = SceneObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 8;  // 120 pixels per unit
    scene.Add(cam);
  }
  SceneObject* Piece(const char* name, Vec3 position, float size, int layer = 0) {
    auto o = SceneObject::Create(name);
    o->GetTransform().SetLocalPosition(position);
    o->SetLayer(layer);
    o->AddComponent<BoxCollider2D>()->size = {size, size};
    return scene.Add(o);
  }
  // Puts the pointer over a world point and runs a frame so the input snapshot has it.
  void PointAt(Vec2 world) {
    const Vec3 screen = Camera::Main(scene)->WorldToScreenPoint(Vec3{world.x, world.y, 0});
    scene.GetInput().QueuePointerMove({screen.x, screen.y});
    scene.Frame(0.016);
  }
  Scene scene;
};

TEST_F(PickingTest, EmptySpacePicksNothing) {
  Piece("far", {5, 5, 0}, 1);
  PointAt({0, 0});
  EXPECT_EQ(Utils::RaycastSprites(), nullptr);
  EXPECT_EQ(Utils::RaycastAllSprites(), nullptr);
}

TEST_F(PickingTest, PointerOverAPiecePicksIt) {
  SceneObject* piece = Piece("piece", {1, 2, 0}, 2);
  // Off the centre on purpose: the box of size 2 at (1, 2) spans 0 to 2 and 1 to 3, so the point
  // is inside it.
  PointAt({1.5f, 2.5f});
  EXPECT_EQ(Utils::RaycastSprites(), piece);
  EXPECT_EQ(Utils::RaycastAllSprites(), piece);
}

TEST_F(PickingTest, OverlappingPiecesGiveTheNearestObjectPosition) {
  SceneObject* big = Piece("big", {0, 0, 0}, 6);
  SceneObject* small = Piece("small", {1, 0, 0}, 3);
  // Both boxes cover this point. Its distance is 1.2 to the big one's position and 0.2 to the
  // small one's; at -0.2 the distances swap.
  PointAt({1.2f, 0});
  EXPECT_EQ(Utils::RaycastAllSprites(), small);
  PointAt({-0.2f, 0});
  EXPECT_EQ(Utils::RaycastAllSprites(), big);
  PointAt({0.5f, 0});  // the same distance from both: the first reported wins
  const auto hits = Physics2D::RaycastAll(scene, {0.5f, 0}, {0, 0});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(Utils::RaycastAllSprites(), hits[0].Object());
}

TEST_F(PickingTest, DepthCountsInTheDistance) {
  Piece("near in plane", {1, 0, 5}, 4);
  SceneObject* level = Piece("level", {2, 0, 0}, 4);
  // Both boxes cover (1, 0). The first matches it in the plane but lies 5 away in depth, so the
  // second wins at distance 1.
  EXPECT_EQ(Utils::RaycastAllSpritesAt(scene, {1, 0, 0}), level);
}

TEST_F(PickingTest, IgnoredLayerIsNeverPicked) {
  Piece("ignored", {0, 0, 0}, 4, kIgnoreRaycastLayer);
  PointAt({0, 0});
  EXPECT_EQ(Utils::RaycastSprites(), nullptr);
  EXPECT_EQ(Utils::RaycastAllSprites(), nullptr);
  // The ignored piece stays in the same place, so it must not hide the one added here. No new
  // frame is needed for the queries to see it.
  SceneObject* under = Piece("under", {0, 0, 0}, 2);
  EXPECT_EQ(Utils::RaycastSprites(), under);
  EXPECT_EQ(Utils::RaycastAllSprites(), under);
}

}  // namespace
}  // namespace tb
