// Rigidbody2D: velocities read from and written to its Box2D body when it has one.
#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"

namespace tb {

// Once a body exists its own velocity is the answer, since collisions and gravity change it there
// without touching velocity_.
Vec2 Rigidbody2D::Velocity() const {
  if (!body_)
    return velocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  // Stored even when a body exists, because PhysicsWorld is a friend and can read it, and it is
  // all there is to return before a body is built.
  velocity_ = velocity;
  if (body_)
    body_->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::AngularVelocity() const {
  // Box2D works in radians per second: a body turning at pi reads as 180 here.
  return body_ ? body_->GetAngularVelocity() / kDegToRad : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_)
    body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::OnEnable() {
  if (Scene* s = GetScene())
    PhysicsWorld::Of(*s).OnPartEnabled(*this);
}

void Rigidbody2D::OnDisable() {
  // Find, not Of, so that disabling does not make a world.
  if (Scene* s = GetScene())
    if (PhysicsWorld* w = PhysicsWorld::Find(*s))
      w->OnPartDisabled(*this);
}

void Rigidbody2D::DescribeState(nlohmann::ordered_json& out) const {
  // Indexed by the enum's value, so the names must stay in BodyType2D's order.
  static const char* const kTypes[] = {"Dynamic", "Kinematic", "Static"};
  out["bodyType"] = kTypes[static_cast<int>(bodyType)];
  const Vec2 v = Velocity();
  out["velocity"] = {v.x, v.y};
}

}  // namespace tb
