// The physics step walks only the scene roots that hold an enabled collider or rigidbody. What
// must still hold: pieces under different roots meet, a piece moved under a root with nothing
// else for physics keeps meeting, and a piece disabled, deactivated or destroyed stops counting.
#include <gtest/gtest.h>

#include "tests/physics/physics_fixture.h"

namespace tb {
namespace {

using physics_test::AddBody;
using physics_test::AddCircle;
using physics_test::kStep;
using physics_test::Place;
using physics_test::TriggerLog;
using Calls = std::vector<std::string>;

TEST(PhysicsParts, PiecesMeetAcrossRootsAndAfterMovingToAnotherRoot) {
  Scene scene;
  SceneObject* ui = scene.CreateObject("Ui");  // a root with nothing for physics
  ui->CreateChild("Panel");
  SceneObject* a = Place(scene, "a", {0, 0});
  AddCircle(a, 1.0f, true);
  auto* log = a->AddComponent<TriggerLog>();
  SceneObject* b = Place(scene, "b", {5, 0});
  AddBody(b, BodyType2D::Kinematic);
  AddCircle(b, 1.0f, true);
  scene.Frame(kStep);
  EXPECT_EQ(PhysicsWorld::Of(scene).EnabledParts(), 3u);

  b->GetTransform().SetPosition({1.5f, 0, 0});
  scene.Frame(kStep);
  EXPECT_EQ(log->Take(), Calls{"enter:b"});

  // Under the UI root now (kept where it is in the world): still overlapping, still stepped.
  b->SetParent(ui, true);
  scene.Frame(kStep);
  EXPECT_TRUE(log->Take().empty());
  b->GetTransform().SetPosition({3, 0, 0});
  scene.Frame(kStep);
  EXPECT_EQ(log->Take(), Calls{"exit:b"});
  b->GetTransform().SetPosition({1, 0, 0});
  scene.Frame(kStep);
  EXPECT_EQ(log->Take(), Calls{"enter:b"});
}

TEST(PhysicsParts, DisabledDeactivatedAndDestroyedPiecesStopCounting) {
  Scene scene;
  SceneObject* a = Place(scene, "a", {0, 0});
  auto* circle = AddCircle(a, 1.0f, true);
  SceneObject* b = Place(scene, "b", {1, 0});
  auto* body = AddBody(b, BodyType2D::Kinematic);
  AddCircle(b, 1.0f, true);
  scene.Frame(kStep);
  PhysicsWorld& world = PhysicsWorld::Of(scene);
  EXPECT_EQ(world.EnabledParts(), 3u);
  EXPECT_EQ(world.TouchingTriggerPairs(), 1u);

  circle->SetEnabled(false);
  body->SetEnabled(false);
  EXPECT_EQ(world.EnabledParts(), 1u);
  circle->SetEnabled(true);
  body->SetEnabled(true);
  EXPECT_EQ(world.EnabledParts(), 3u);
  scene.Frame(kStep);
  EXPECT_EQ(world.TouchingTriggerPairs(), 1u);

  b->SetActive(false);
  EXPECT_EQ(world.EnabledParts(), 1u);
  scene.Frame(kStep);
  EXPECT_EQ(world.TouchingTriggerPairs(), 0u);
  b->SetActive(true);
  scene.Frame(kStep);
  EXPECT_EQ(world.TouchingTriggerPairs(), 1u);

  scene.Destroy(b);
  scene.Frame(kStep);
  EXPECT_EQ(world.EnabledParts(), 1u);
  scene.Destroy(a);
  scene.Frame(kStep);
  EXPECT_EQ(world.EnabledParts(), 0u);
  EXPECT_EQ(world.TouchingTriggerPairs(), 0u);
}

}  // namespace
}  // namespace tb
