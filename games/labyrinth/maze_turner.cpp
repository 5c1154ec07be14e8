// MazeTurner: whole steps of turn while held, the waiting ball, no slingshot on a stop.
#include "games/labyrinth/maze_turner.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody_2d.h"

namespace tb {

namespace {

constexpr float kRadPerDeg = 0.017453292f;
// A hold asks for a whole number of steps when its frames add up to one: float sums of frame
// shares land a hair either side.
constexpr float kStepSlack = 1e-3f;

}  // namespace

float MazeTurner::StepDegrees() const {
  return speed * Time::FixedDeltaTime();
}

void MazeTurner::OnEnable() {
  if (ballReleased)
    return;
  if (SceneObject* b = ball.Get())
    if (auto* body = b->GetComponent<Rigidbody2D>()) {
      body->bodyType = BodyType2D::Kinematic;
      body->SetVelocity({0, 0});
      body->SetAngularVelocity(0);
    }
}

void MazeTurner::ReleaseBall() {
  ballReleased = true;
  if (SceneObject* b = ball.Get())
    if (auto* body = b->GetComponent<Rigidbody2D>())
      body->bodyType = BodyType2D::Dynamic;
}

void MazeTurner::Update() {
  const float step = StepDegrees();
  if (holding != 0) {
    if (!ballReleased)
      ReleaseBall();
    pending += Time::DeltaTime() * speed * static_cast<float>(holding);
    return;
  }
  // Let go: the whole steps held for still turn, the part of a step is dropped, so a hold turns
  // the maze by whole steps and every step by the same amount.
  if (step > 0)
    pending = step * std::trunc(pending / step + std::copysign(kStepSlack, pending));
}

void MazeTurner::FixedUpdate() {
  const float step = StepDegrees();
  if (step > 0 && std::fabs(pending) >= step * (1 - kStepSlack)) {
    const float turn = std::copysign(step, pending);
    GetTransform().Rotate({0, 0, turn});
    pending -= turn;
    if (std::fabs(pending) < step * kStepSlack)
      pending = 0;
    if (lastStepTurn != 0 && std::signbit(lastStepTurn) != std::signbit(turn))
      KeepBallRelativeToMaze(lastStepTurn);  // turned straight back: the old turn stopped
    lastStepTurn = turn;
    return;
  }
  if (lastStepTurn != 0)
    KeepBallRelativeToMaze(lastStepTurn);
  lastStepTurn = 0;
}

void MazeTurner::KeepBallRelativeToMaze(float turnedDegrees) {
  SceneObject* b = ball.Get();
  auto* body = b && ballReleased ? b->GetComponent<Rigidbody2D>() : nullptr;
  const float dt = Time::FixedDeltaTime();
  if (!body || body->bodyType != BodyType2D::Dynamic || !(dt > 0))
    return;
  // The walls moved at w x r about the maze's centre; in the maze's own frame the ball keeps
  // only what it had beyond that, and its spin less the maze's.
  const float w = turnedDegrees / dt * kRadPerDeg;
  const Vec2 r = (b->GetTransform().Position() - GetTransform().Position()).XY();
  const Vec2 carried{-w * r.y, w * r.x};
  body->SetVelocity(body->Velocity() - carried);
  body->SetAngularVelocity(body->AngularVelocity() - turnedDegrees / dt);
}

void MazeTurner::DescribeState(nlohmann::ordered_json& out) const {
  out["holding"] = holding;
  out["pending"] = pending;
  out["ballReleased"] = ballReleased;
  out["stepDegrees"] = StepDegrees();
}

}  // namespace tb
