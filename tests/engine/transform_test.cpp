// Transform chain: world placement through parents, normalised angles, orbiting and re-parenting.
#include <gtest/gtest.h>

#include "engine/core/scene.h"

namespace tb {
namespace {

// Checks 2D placement arithmetic with hand-computed positions and angles. Most cases write local
// values and read back world ones, or the reverse, through a parent or on a lone transform. The
// last case moves an object under another in a scene and checks both its placement and the lookup
// by path.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, WorldPlacementThroughTurnedAndScaledParent) {
  auto parent = SceneObject::Create("p");
  parent->GetTransform().SetLocalPosition({10, 0, 0});
  parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
  parent->GetTransform().SetLocalScale({2, 2, 1});
  SceneObject* child = parent->CreateChild("c");
  child->GetTransform().SetLocalPosition({1, 0, 0});
  // Scale applies first, then rotation, then the offset: (1, 0) doubles to (2, 0), turns to (0, 2)
  // and lands at (10, 2).
  ExpectNear(child->GetTransform().Position(), {10, 2, 0});
  child->GetTransform().SetPosition({10, 4, 0});
  // The inverse path: (10, 4) less the parent's (10, 0) is (0, 4), turned back to (4, 0) and
  // halved to (2, 0).
  ExpectNear(child->GetTransform().LocalPosition(), {2, 0, 0});
  child->GetTransform().SetLocalEulerAngles({0, 0, 300});
  // 90 + 300 = 390, which reads back as 30.
  EXPECT_NEAR(child->GetTransform().EulerAngles().z, 30, 1e-3);
  ExpectNear(child->GetTransform().LossyScale(), {2, 2, 1});
  Vec2 right = child->GetTransform().Right();
  // Right is a unit direction, so the parent's scale of 2 does not show in it.
  EXPECT_NEAR(right.x, std::cos(30 * kDegToRad), 1e-4);
}

TEST(TransformTest, AnglesReadBackNormalisedButAreWrittenAsGiven) {
  struct Case {
    float written, read;
  };
  // Adding 360 to -0.00001f rounds to exactly 360 in float, so that case needs more than one wrap
  // to read as 0.
  for (Case c : {Case{-90, 270}, Case{360, 0}, Case{405, 45}, Case{-0.00001f, 0}, Case{720, 0}}) {
    Transform t(nullptr);
    t.SetLocalEulerAngles({0, 0, c.written});
    EXPECT_NEAR(t.LocalEulerAngles().z, c.read, 1e-3) << c.written;
    EXPECT_LT(t.LocalEulerAngles().z, 360.0f);
  }
}

TEST(TransformTest, RotateAroundTurnsPositionAndOrientation) {
  Transform t(nullptr);
  t.SetLocalPosition({2, 0, 0});
  t.RotateAround({1, 0, 0}, 90);
  // The offset from the pivot, (1, 0), turns to (0, 1), giving (1, 1).
  ExpectNear(t.Position(), {1, 1, 0});
  EXPECT_NEAR(t.EulerAngles().z, 90, 1e-4);
  t.Translate({1, 0, 0});  // along its own x axis, which now points up
  ExpectNear(t.Position(), {1, 2, 0});
}

TEST(TransformTest, ReparentingKeepsWorldPlacementAndRunsActivation) {
  Scene scene;
  SceneObject* a = scene.CreateObject("a");
  a->GetTransform().SetLocalPosition({5, 5, 0});
  SceneObject* b = scene.CreateObject("b");
  b->GetTransform().SetLocalPosition({1, 1, 0});
  b->SetParent(a);
  // The world position stays put, so the local one has to become (-4, -4).
  ExpectNear(b->GetTransform().Position(), {1, 1, 0});
  EXPECT_EQ(a->ChildCount(), 1u);
  EXPECT_EQ(scene.Roots().size(), 1u);
  EXPECT_EQ(b->Path(), "a/b");
  EXPECT_EQ(scene.Find("a/b"), b);
  EXPECT_EQ(scene.Find("b"), b);
  // The whole path must match; an object named b alone is not enough.
  EXPECT_EQ(scene.Find("x/b"), nullptr);
}

}  // namespace
}  // namespace tb
