// Dynamic bodies: falling under gravity step by step, velocities, code moves, and a ball kept
// inside a hollow box that code turns (the kinematic walls push it instead of letting it through).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/edge_collider_2d.h"
#include "tests/physics/physics_fixture.h"

namespace tb {
namespace {

using physics_test::AddBody;
using physics_test::AddBox;
using physics_test::AddCircle;
using physics_test::kStep;
using physics_test::Place;

TEST(Dynamics2D, CircleFallsUnderGravityOneStepPerFixedStep) {
  Scene scene;
  SceneObject* ball = Place(scene, "ball", {1, 10});
  AddBody(ball, BodyType2D::Dynamic);
  AddCircle(ball, 0.5f);
  EXPECT_EQ(PhysicsWorld::Of(scene).Gravity(), (Vec2{0, -9.81f}));
  float previous = 10;
  for (int n = 1; n <= 40; ++n) {
    scene.Frame(kStep);
    // Velocity first, then position: y_n = y_0 - g h^2 n (n + 1) / 2.
    const float expected = 10 - 9.81f * 0.02f * 0.02f * n * (n + 1) / 2;
    const Vec3 p = ball->GetTransform().Position();
    ASSERT_NEAR(p.y, expected, 1e-3f) << "step " << n;
    ASSERT_LT(p.y, previous);
    EXPECT_FLOAT_EQ(p.x, 1);
    previous = p.y;
  }
  EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->Velocity().y, -9.81f * 0.02f * 40, 1e-3f);

  // Half a step of time runs no step; the next half completes one.
  scene.Frame(kStep / 2);
  EXPECT_EQ(ball->GetTransform().Position().y, previous);
  scene.Frame(kStep / 2);
  EXPECT_LT(ball->GetTransform().Position().y, previous);
}

TEST(Dynamics2D, GravityScaleVelocityAndCodeMoves) {
  Scene scene;
  PhysicsWorld::Of(scene).SetGravity({0, 0});
  SceneObject* puck = Place(scene, "puck", {0, 0});
  Rigidbody2D* rb = AddBody(puck, BodyType2D::Dynamic);
  AddCircle(puck, 0.5f);
  rb->SetVelocity({2, 0});  // before the body exists: taken when it is built
  for (int i = 0; i < 10; ++i)
    scene.Frame(kStep);
  EXPECT_NEAR(puck->GetTransform().Position().x, 0.4f, 1e-4f);

  puck->GetTransform().SetPosition({-5, 3, 0});  // a jump by code keeps the velocity
  scene.Frame(kStep);
  EXPECT_NEAR(puck->GetTransform().Position().x, -4.96f, 1e-4f);
  EXPECT_NEAR(puck->GetTransform().Position().y, 3.0f, 1e-4f);

  PhysicsWorld::Of(scene).SetGravity({0, -10});
  rb->gravityScale = 0;
  rb->SetVelocity({0, 0});
  scene.Frame(kStep);
  EXPECT_NEAR(puck->GetTransform().Position().y, 3.0f, 1e-5f);
  rb->gravityScale = 2;
  scene.Frame(kStep);
  EXPECT_NEAR(rb->Velocity().y, -0.4f, 1e-4f);
}

TEST(Dynamics2D, KinematicBodyFollowsItsTransformAndPushesABall) {
  Scene scene;
  PhysicsWorld::Of(scene).SetGravity({0, 0});
  SceneObject* paddle = Place(scene, "paddle", {0, 0});
  Rigidbody2D* rb = AddBody(paddle, BodyType2D::Kinematic);
  AddBox(paddle, {0.5f, 4});
  SceneObject* ball = Place(scene, "ball", {2, 0});
  AddBody(ball, BodyType2D::Dynamic);
  AddCircle(ball, 0.25f);
  scene.Frame(kStep);
  // The paddle sweeps right 0.2 a step; the ball ahead of it is carried, never passed.
  for (int i = 1; i <= 30; ++i) {
    paddle->GetTransform().SetPosition({0.2f * i, 0, 0});
    scene.Frame(kStep);
    ASSERT_GT(ball->GetTransform().Position().x, paddle->GetTransform().Position().x) << i;
  }
  EXPECT_GT(ball->GetTransform().Position().x, 6.25f);
  // Pushed, not shoved aside by overlap correction: it took on the paddle's 10 units/s.
  EXPECT_GT(ball->GetComponent<Rigidbody2D>()->Velocity().x, 9.0f);
  EXPECT_FLOAT_EQ(paddle->GetTransform().Position().x, 6.0f);  // code's pose, untouched
  scene.Frame(kStep);
  EXPECT_EQ(rb->Velocity(), (Vec2{0, 0}));  // once there it rests
  EXPECT_FLOAT_EQ(paddle->GetTransform().Position().x, 6.0f);
}

class StepCounter : public Component {
 public:
  int count = 0;
  void FixedUpdate() override { ++count; }
};

// A hollow square (inner half size 2) on a kinematic body, walls as thin boxes or one edge loop.
SceneObject* HollowBox(Scene& scene, bool edges) {
  SceneObject* box = Place(scene, "box", {0, 0});
  AddBody(box, BodyType2D::Kinematic);
  if (edges) {
    auto* loop = Place(scene, "loop", {0, 0}, box)->AddComponent<EdgeCollider2D>();
    loop->points = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}, {-2, -2}};
    return box;
  }
  AddBox(Place(scene, "top", {0, 2.1f}, box), {4.4f, 0.2f});
  AddBox(Place(scene, "bottom", {0, -2.1f}, box), {4.4f, 0.2f});
  AddBox(Place(scene, "left", {-2.1f, 0}, box), {0.2f, 4.4f});
  AddBox(Place(scene, "right", {2.1f, 0}, box), {0.2f, 4.4f});
  return box;
}

TEST(Dynamics2D, ABodyTurnedByCodeKeepsItsFixtures) {
  // Turned all the way round a degree a step, the boxes keep their shape in the body's frame:
  // their fixtures (and the contacts on them) stay, whichever corner is leftmost.
  Scene scene;
  SceneObject* body = Place(scene, "body", {0, 0});
  AddBody(body, BodyType2D::Kinematic);
  AddBox(body, {2, 0.5f});
  AddBox(Place(scene, "arm", {1, 1}, body), {0.5f, 2});
  scene.Frame(kStep);
  const size_t built = PhysicsWorld::Of(scene).FixturesBuilt();
  EXPECT_EQ(built, 2u);
  for (int i = 0; i < 360; ++i) {
    body->GetTransform().Rotate({0, 0, 1});
    scene.Frame(kStep);
  }
  EXPECT_EQ(PhysicsWorld::Of(scene).FixturesBuilt(), built);
}

TEST(Dynamics2D, ALongFrameSharesAKinematicMoveAmongItsSteps) {
  // A paddle moved 0.9 by code before a frame of five steps pushes the ball ahead of it at
  // 0.9 / 0.1 s = 9 units/s, not at 45 as a move made whole in the first step would kick it.
  Scene scene;
  PhysicsWorld::Of(scene).SetGravity({0, 0});
  SceneObject* paddle = Place(scene, "paddle", {0, 0});
  AddBody(paddle, BodyType2D::Kinematic);
  AddBox(paddle, {0.5f, 4});
  SceneObject* ball = Place(scene, "ball", {0.5f, 0});
  AddBody(ball, BodyType2D::Dynamic);
  AddCircle(ball, 0.25f);
  scene.Frame(kStep * 1.01);
  paddle->GetTransform().SetPosition({0.9f, 0, 0});
  scene.Frame(kStep * 5.01);
  const float v = ball->GetComponent<Rigidbody2D>()->Velocity().x;
  EXPECT_GT(v, 8.0f);
  EXPECT_LT(v, 10.5f);
  EXPECT_GT(ball->GetTransform().Position().x, 0.9f + 0.25f + 0.25f - 0.02f) << "carried along";
  EXPECT_FLOAT_EQ(paddle->GetTransform().Position().x, 0.9f) << "code's pose, untouched";
}

TEST(Dynamics2D, BallStaysInsideAHollowBoxTurnedByCode) {
  struct Case {
    bool edges;
    float degreesPerSecond;
    double frame = 1.0 / 60;  // frames and physics steps do not line up
  } cases[] = {{false, 90},  {true, 90},           {false, 720},
               {true, -720}, {false, 60, 1.0 / 3}, {true, -60, 1.0 / 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.edges ? "edge loop" : "thin boxes") << " at "
                                    << c.degreesPerSecond << " deg/s, frames of " << c.frame);
    Scene scene;
    SceneObject* box = HollowBox(scene, c.edges);
    SceneObject* ball = Place(scene, "ball", {0.5f, 0.5f});
    AddBody(ball, BodyType2D::Dynamic);
    AddCircle(ball, 0.3f);
    auto* steps = ball->AddComponent<StepCounter>();
    const float limit = 2 - 0.3f + 0.02f;  // Box2D lets contacts sink in by about 0.01
    float travelled = 0;
    Vec3 last = ball->GetTransform().Position();
    const double frame = c.frame;
    for (int i = 0; i < static_cast<int>(3 / frame); ++i) {
      box->GetTransform().Rotate({0, 0, c.degreesPerSecond * static_cast<float>(frame)});
      const int before = steps->count;
      scene.Frame(frame);
      // A frame without a physics step has turned the box on while the ball waits for the next.
      if (steps->count == before)
        continue;
      const Vec3 local = box->GetTransform().InverseTransformPoint(ball->GetTransform().Position());
      ASSERT_LE(std::fabs(local.x), limit) << "frame " << i;
      ASSERT_LE(std::fabs(local.y), limit) << "frame " << i;
      const Vec3 p = ball->GetTransform().Position();
      travelled += (p - last).Length();
      last = p;
    }
    EXPECT_GT(travelled, 4.0f);  // it fell and was carried round, not left hanging
  }
}

}  // namespace
}  // namespace tb
