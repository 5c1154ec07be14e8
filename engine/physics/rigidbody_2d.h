// Rigidbody2D: puts its object (and the colliders on it and its children) under 2D physics.
// Dynamic bodies fall and are pushed; their poses are written back to the transform after every
// physics step. Kinematic and static bodies follow their transform as code moves it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;

namespace tb {

enum class BodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D final : public Component {
 public:
  BodyType2D bodyType = BodyType2D::Dynamic;
  float gravityScale = 1;
  float mass = 1;            // used unless useAutoMass
  bool useAutoMass = false;  // mass from the colliders' areas (density 1)
  float linearDrag = 0;
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  bool continuousCollision = false;  // swept against moving bodies too (fast small bodies)

  // World units per second; degrees per second, counter-clockwise positive.
  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  void OnEnable() override;  // makes sure the scene has a physics world, which then steps it
  void OnDisable() override;
  const char* TypeName() const override { return "Rigidbody2D"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  friend class PhysicsWorld;
  // Set by code; for kinematic bodies the motion the body keeps between code moves.
  Vec2 velocity_;
  float angularVelocity_ = 0;
  b2Body* body_ = nullptr;  // owned by the scene's physics world; null until it builds the body
};

}  // namespace tb
