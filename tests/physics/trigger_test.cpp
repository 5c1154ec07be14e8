// Trigger begin and end: pieces moved by code (no dynamic body), disabling, destruction, and a
// dynamic ball falling into an exit trigger.
#include <gtest/gtest.h>

#include "tests/physics/physics_fixture.h"

namespace tb {
namespace {

using physics_test::AddBody;
using physics_test::AddBox;
using physics_test::AddCircle;
using physics_test::kStep;
using physics_test::Place;
using physics_test::TriggerLog;
using Calls = std::vector<std::string>;

// How a piece is held: by no body at all, or by a non-dynamic rigidbody.
enum class Holder { None, Kinematic, Static };

SceneObject* Wheel(Scene& scene, const std::string& name, Vec2 pos, Holder holder) {
  SceneObject* o = Place(scene, name, pos);
  if (holder == Holder::Kinematic)
    AddBody(o, BodyType2D::Kinematic);
  if (holder == Holder::Static)
    AddBody(o, BodyType2D::Static);
  AddCircle(o, 1.0f, true);
  o->AddComponent<TriggerLog>();
  return o;
}

TEST(Trigger2D, CodeMovedPiecesReportEnterAndExitToBoth) {
  const std::pair<Holder, Holder> cases[] = {{Holder::None, Holder::None},
                                             {Holder::Kinematic, Holder::None},
                                             {Holder::Kinematic, Holder::Kinematic},
                                             {Holder::Static, Holder::Kinematic}};
  for (auto [holderA, holderB] : cases) {
    SCOPED_TRACE(testing::Message() << int(holderA) << "/" << int(holderB));
    Scene scene;
    SceneObject* a = Wheel(scene, "a", {0, 0}, holderA);
    SceneObject* b = Wheel(scene, "b", {5, 0}, holderB);
    auto* logA = a->GetComponent<TriggerLog>();
    auto* logB = b->GetComponent<TriggerLog>();
    scene.Frame(kStep);
    EXPECT_TRUE(logA->Take().empty());

    b->GetTransform().SetPosition({1.5f, 0, 0});  // radii 1 + 1: overlapping
    scene.Frame(kStep);
    EXPECT_EQ(logA->Take(), Calls{"enter:b"});
    EXPECT_EQ(logB->Take(), Calls{"enter:a"});

    b->GetTransform().SetPosition({1.2f, 0.3f, 0});  // still overlapping: nothing new
    scene.Frame(kStep);
    scene.Frame(kStep);
    EXPECT_TRUE(logA->Take().empty());
    EXPECT_TRUE(logB->Take().empty());

    b->GetTransform().SetPosition({2.1f, 0, 0});
    scene.Frame(kStep);
    EXPECT_EQ(logA->Take(), Calls{"exit:b"});
    EXPECT_EQ(logB->Take(), Calls{"exit:a"});
  }
}

TEST(Trigger2D, ParentMovedByCodeCarriesAChildTrigger) {
  Scene scene;
  SceneObject* place = Wheel(scene, "place", {0, 0}, Holder::None);
  SceneObject* arm = Place(scene, "arm", {10, 0});
  SceneObject* tip = Wheel(scene, "tip", {14, 0}, Holder::None);
  tip->SetParent(arm);
  scene.Frame(kStep);
  arm->GetTransform().SetEulerAngles({0, 0, 180});  // tip swings to (6, 0): still apart
  scene.Frame(kStep);
  EXPECT_TRUE(place->GetComponent<TriggerLog>()->Take().empty());
  // Half scale: the tip sits 2 units from the arm with radius 0.5.
  arm->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  arm->GetTransform().SetPosition({3.6f, 0, 0});  // tip at (1.6, 0): apart only because it shrank
  scene.Frame(kStep);
  EXPECT_TRUE(place->GetComponent<TriggerLog>()->Take().empty());
  arm->GetTransform().SetPosition({3.2f, 0, 0});  // tip at (1.2, 0)
  scene.Frame(kStep);
  EXPECT_EQ(place->GetComponent<TriggerLog>()->Take(), Calls{"enter:tip"});
}

TEST(Trigger2D, DisablingAnOverlappingColliderReportsExits) {
  Scene scene;
  SceneObject* a = Wheel(scene, "a", {0, 0}, Holder::None);
  SceneObject* b = Wheel(scene, "b", {1, 0}, Holder::Kinematic);
  auto* logA = a->GetComponent<TriggerLog>();
  auto* logB = b->GetComponent<TriggerLog>();
  auto* colliderB = b->GetComponent<CircleCollider2D>();
  scene.Frame(kStep);
  ASSERT_EQ(logA->Take(), Calls{"enter:b"});
  ASSERT_EQ(logB->Take(), Calls{"enter:a"});

  colliderB->SetEnabled(false);
  scene.Frame(kStep);
  EXPECT_EQ(logA->Take(), Calls{"exit:b"});
  EXPECT_EQ(logB->Take(), Calls{"exit:a"});  // b's object is still active: it hears it too
  scene.Frame(kStep);
  EXPECT_TRUE(logA->Take().empty());

  colliderB->SetEnabled(true);
  scene.Frame(kStep);
  EXPECT_EQ(logA->Take(), Calls{"enter:b"});
  EXPECT_EQ(logB->Take(), Calls{"enter:a"});

  // Off and on again before the next step (a drop test): the contact ends and begins anew.
  colliderB->SetEnabled(false);
  colliderB->SetEnabled(true);
  scene.Frame(kStep);
  EXPECT_EQ(logA->Take(), (Calls{"exit:b", "enter:b"}));
  EXPECT_EQ(logB->Take(), (Calls{"exit:a", "enter:a"}));

  // A deactivated object hears nothing; the other side hears the exit.
  logB->Take();
  b->SetActive(false);
  scene.Frame(kStep);
  EXPECT_EQ(logA->Take(), Calls{"exit:b"});
  EXPECT_TRUE(logB->Take().empty());
}

TEST(Trigger2D, DestroyedObjectEndsItsContactsSafely) {
  Scene scene;
  SceneObject* a = Wheel(scene, "a", {0, 0}, Holder::None);
  SceneObject* b = Wheel(scene, "b", {1, 0}, Holder::None);
  scene.Frame(kStep);
  auto* logA = a->GetComponent<TriggerLog>();
  ASSERT_EQ(logA->Take(), Calls{"enter:b"});
  scene.Destroy(b);
  scene.Frame(kStep);  // destroyed at the end of this frame
  scene.Frame(kStep);
  EXPECT_EQ(logA->Take(), Calls{"exit:b"});
  scene.Frame(kStep);
  EXPECT_TRUE(logA->Take().empty());
}

TEST(Trigger2D, OnlyPairsWithATriggerAndOnSeparateBodiesReport) {
  Scene scene;
  SceneObject* solidA = Place(scene, "solidA", {0, 0});
  AddBox(solidA, {2, 2});
  auto* logSolid = solidA->AddComponent<TriggerLog>();
  SceneObject* solidB = Place(scene, "solidB", {1, 0});
  AddBox(solidB, {2, 2});
  // One kinematic body carrying a trigger and a solid box: they never pair with each other.
  SceneObject* carrier = Place(scene, "carrier", {20, 0});
  AddBody(carrier, BodyType2D::Kinematic);
  AddBox(carrier, {2, 2}, true);
  SceneObject* part = Place(scene, "part", {20.5f, 0}, carrier);
  AddBox(part, {2, 2});
  auto* logCarrier = carrier->AddComponent<TriggerLog>();
  scene.Frame(kStep);
  scene.Frame(kStep);
  EXPECT_TRUE(logSolid->Take().empty());
  EXPECT_TRUE(logCarrier->Take().empty());
  EXPECT_EQ(PhysicsWorld::Of(scene).TouchingTriggerPairs(), 0u);
}

TEST(Trigger2D, FallingBallEntersTheExitTrigger) {
  Scene scene;
  SceneObject* exit = Place(scene, "exit", {0, -3});
  AddBox(exit, {4, 1}, true);
  auto* logExit = exit->AddComponent<TriggerLog>();
  SceneObject* ball = Place(scene, "ball", {0, 0});
  AddBody(ball, BodyType2D::Dynamic);
  AddCircle(ball, 0.25f);
  auto* logBall = ball->AddComponent<TriggerLog>();
  int frames = 0;
  while (logBall->calls.empty() && frames < 100) {
    scene.Frame(kStep);
    ++frames;
  }
  EXPECT_EQ(logBall->Take(), Calls{"enter:exit"});
  EXPECT_EQ(logExit->Take(), Calls{"enter:ball"});
  // It entered when its edge reached the trigger's top (y = -2.5), not before.
  EXPECT_LT(ball->GetTransform().Position().y, -2.2f);
  EXPECT_GT(ball->GetTransform().Position().y, -2.45f);
}

}  // namespace
}  // namespace tb
