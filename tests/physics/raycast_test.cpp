// Ray and point queries: containment with a zero direction, distance order, limited length,
// the ignored layer, and colliders that follow their object's turned and scaled transform.
#include <gtest/gtest.h>

#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "tests/physics/physics_fixture.h"

namespace tb {
namespace {

using physics_test::AddBox;
using physics_test::AddCircle;
using physics_test::Place;
using Names = std::vector<std::string>;

Names NamesOf(const std::vector<RaycastHit2D>& hits) {
  Names out;
  for (const RaycastHit2D& h : hits)
    out.push_back(h.Object()->Name());
  return out;
}

std::string FirstName(Scene& scene, Vec2 origin, Vec2 dir, float length = Physics2D::kInfinity) {
  auto hit = Physics2D::RaycastFirst(scene, origin, dir, length);
  return hit ? hit->Object()->Name() : "";
}

TEST(Raycast2D, ZeroDirectionReportsCollidersContainingThePoint) {
  Scene scene;
  AddCircle(Place(scene, "circle", {0, 0}), 1.0f);
  AddBox(Place(scene, "box", {1.5f, 0}), {2, 1}, true);  // a trigger is found like any collider
  struct Case {
    Vec2 point;
    Names all;
  } cases[] = {
      {{0.75f, 0}, {"circle", "box"}},  // in both: hierarchy order
      {{-0.5f, 0.5f}, {"circle"}},
      {{2.4f, 0.4f}, {"box"}},
      {{2.4f, 0.6f}, {}},  // just above the box
      {{0.8f, 0.8f}, {}},  // outside the circle's rim, above the box
      {{5, 5}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
    EXPECT_EQ(NamesOf(Physics2D::RaycastAll(scene, c.point, {0, 0}, 100)), c.all);
    EXPECT_EQ(FirstName(scene, c.point, {0, 0}), c.all.empty() ? "" : c.all.front());
    Collider2D* overlap = Physics2D::OverlapPoint(scene, c.point);
    EXPECT_EQ(overlap ? overlap->GameObject()->Name() : "", c.all.empty() ? "" : c.all.front());
  }
}

TEST(Raycast2D, IgnoredLayerDisabledAndInactiveAreNeverReported) {
  Scene scene;
  SceneObject* ignored = Place(scene, "ignored", {0, 0});
  AddCircle(ignored, 1.0f);
  ignored->SetLayer(kIgnoreRaycastLayer);
  AddCircle(Place(scene, "off", {0, 0}), 1.0f)->SetEnabled(false);
  SceneObject* hidden = Place(scene, "hidden", {0, 0});
  AddCircle(hidden, 1.0f);
  hidden->SetActive(false);
  SceneObject* parent = Place(scene, "parent", {0, 0});
  parent->SetActive(false);
  AddCircle(Place(scene, "underHidden", {0, 0}, parent), 1.0f);
  SceneObject* visible = Place(scene, "visible", {0, 0});
  AddCircle(visible, 1.0f);
  visible->SetLayer(5);

  EXPECT_EQ(NamesOf(Physics2D::RaycastAll(scene, {0.2f, 0}, {0, 0}, 100)), Names{"visible"});
  EXPECT_EQ(FirstName(scene, {0.2f, 0}, {0, 0}), "visible");
  EXPECT_EQ(NamesOf(Physics2D::RaycastAll(scene, {-5, 0}, {1, 0})), Names{"visible"});
  EXPECT_EQ(FirstName(scene, {-5, 0}, {1, 0}), "visible");
  // A mask without layer 5 leaves nothing; the ignored layer stays out even in a full mask.
  EXPECT_TRUE(Physics2D::RaycastAll(scene, {0.2f, 0}, {0, 0}, 100, ~(1u << 5)).empty());
  visible->SetActive(false);
  EXPECT_TRUE(Physics2D::RaycastAll(scene, {-5, 0}, {1, 0}).empty());
  EXPECT_EQ(Physics2D::OverlapPoint(scene, {0, 0}), nullptr);
}

TEST(Raycast2D, DirectedRayHitsInDistanceOrderWithinItsLength) {
  Scene scene;
  // Built out of order: the result is sorted by distance, not by hierarchy.
  AddBox(Place(scene, "far", {9, 0}), {1, 1});
  AddBox(Place(scene, "near", {3, 0}), {1, 1});
  AddCircle(Place(scene, "mid", {6, 0}), 0.5f, true);
  AddBox(Place(scene, "aside", {6, 3}), {1, 1});

  auto hits = Physics2D::RaycastAll(scene, {0, 0}, {2, 0});  // direction need not be unit
  ASSERT_EQ(NamesOf(hits), (Names{"near", "mid", "far"}));
  EXPECT_NEAR(hits[0].distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hits[1].distance, 5.5f, 1e-4f);
  EXPECT_NEAR(hits[2].distance, 8.5f, 1e-4f);
  EXPECT_NEAR(hits[0].point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4f);

  EXPECT_EQ(NamesOf(Physics2D::RaycastAll(scene, {0, 0}, {1, 0}, 6)), (Names{"near", "mid"}));
  EXPECT_EQ(NamesOf(Physics2D::RaycastAll(scene, {0, 0}, {1, 0}, 2.4f)), Names{});
  EXPECT_EQ(FirstName(scene, {0, 0}, {1, 0}, 2.6f), "near");
  EXPECT_EQ(FirstName(scene, {3.7f, 0}, {1, 0}, 0.5f), "");  // a short probe between blocks
  EXPECT_EQ(FirstName(scene, {3.7f, 0}, {1, 0}, 2.0f), "mid");
  EXPECT_EQ(FirstName(scene, {6, 2}, {0, 1}, 0.6f), "aside");
  EXPECT_EQ(FirstName(scene, {6, 2}, {0, -1}, 1.4f), "");
  EXPECT_EQ(FirstName(scene, {6, 2}, {0, -1}, 1.6f), "mid");
  // A ray that starts inside a collider hits it at once.
  auto inside = Physics2D::RaycastFirst(scene, {3.2f, 0}, {1, 0});
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->Object()->Name(), "near");
  EXPECT_EQ(inside->distance, 0.0f);
}

TEST(Raycast2D, CollidersFollowTurnedAndScaledTransforms) {
  Scene scene;
  SceneObject* parent = Place(scene, "parent", {10, 0});
  parent->GetTransform().SetLocalScale({2, 2, 1});
  parent->GetTransform().SetEulerAngles({0, 0, 90});
  SceneObject* box = Place(scene, "box", {10, 0}, parent);
  AddBox(box, {2, 0.5f}, false, {1, 0});  // world x 9.5..10.5, y 0..4 once turned and scaled
  EXPECT_EQ(FirstName(scene, {10, 3.5f}, {0, 0}), "box");
  EXPECT_EQ(FirstName(scene, {10.4f, 1}, {0, 0}), "box");  // half width 0.25 scaled to 0.5
  EXPECT_EQ(FirstName(scene, {10.6f, 1}, {0, 0}), "");
  EXPECT_EQ(FirstName(scene, {10, -0.5f}, {0, 0}), "");
  auto hit = Physics2D::RaycastFirst(scene, {10, 8}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.0f, 1e-4f);
}

TEST(Raycast2D, ConcavePolygonsAndEdgeChains) {
  Scene scene;
  auto* l = Place(scene, "L", {0, 0})->AddComponent<PolygonCollider2D>();
  l->points = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};  // an L: the notch is empty
  auto* edge = Place(scene, "edge", {0, 0})->AddComponent<EdgeCollider2D>();
  edge->points = {{5, -1}, {5, 5}, {8, 5}};
  EXPECT_EQ(FirstName(scene, {0.5f, 2.5f}, {0, 0}), "L");
  EXPECT_EQ(FirstName(scene, {2.5f, 0.5f}, {0, 0}), "L");
  EXPECT_EQ(FirstName(scene, {2, 2}, {0, 0}), "");  // in the notch
  auto hit = Physics2D::RaycastFirst(scene, {2, 2}, {-1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 1.0f, 1e-4f);
  // Edges are hit from either side but contain nothing.
  EXPECT_EQ(FirstName(scene, {6, 2}, {0, 0}), "");
  EXPECT_EQ(FirstName(scene, {6, 2}, {-1, 0}), "edge");
  EXPECT_EQ(FirstName(scene, {4, 2}, {1, 0}), "edge");
  EXPECT_EQ(FirstName(scene, {6, 2}, {0, 1}), "edge");
}

}  // namespace
}  // namespace tb
