// Small scene builders for the 2D physics tests: colliders placed by code, bodies, and a
// component that records the trigger callbacks its object receives.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace tb::physics_test {

// Logs "enter:<other object>" / "exit:<other object>" ("?" for a gone object).
class TriggerLog : public Component {
 public:
  std::vector<std::string> calls;
  void OnTriggerEnter2D(Collider2D* other) override { calls.push_back("enter:" + Name(other)); }
  void OnTriggerExit2D(Collider2D* other) override { calls.push_back("exit:" + Name(other)); }
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

 private:
  static std::string Name(Collider2D* c) {
    return c && c->GameObject() ? c->GameObject()->Name() : "?";
  }
};

inline SceneObject* Place(Scene& scene, const std::string& name, Vec2 pos,
                          SceneObject* parent = nullptr) {
  SceneObject* o = scene.CreateObject(name, parent);
  o->GetTransform().SetPosition({pos.x, pos.y, 0});
  return o;
}

inline CircleCollider2D* AddCircle(SceneObject* o, float radius, bool trigger = false) {
  auto* c = o->AddComponent<CircleCollider2D>();
  c->radius = radius;
  c->isTrigger = trigger;
  return c;
}

inline BoxCollider2D* AddBox(SceneObject* o, Vec2 size, bool trigger = false, Vec2 offset = {}) {
  auto* c = o->AddComponent<BoxCollider2D>();
  c->size = size;
  c->offset = offset;
  c->isTrigger = trigger;
  return c;
}

inline Rigidbody2D* AddBody(SceneObject* o, BodyType2D type) {
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->bodyType = type;
  return rb;
}

constexpr double kStep = 0.02;  // one frame of this length runs exactly one physics step

}  // namespace tb::physics_test
