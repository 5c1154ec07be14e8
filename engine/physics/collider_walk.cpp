// Walk of a scene's tree collecting what 2D physics works on.
#include "engine/physics/collider_walk.h"

#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace tb::phys {

namespace {

// Walks the tree depth first and hands each object's body down to its children, so that one pass
// pairs every enabled collider with the nearest enabled body at or above it.
void Walk(const SceneObject& o, Rigidbody2D* inherited, std::vector<ColliderEntry>& colliders,
          std::vector<Rigidbody2D*>* bodies) {
  // An inactive or dying object hides its whole subtree, since its children are reached only from
  // here.
  if (!o.ActiveSelf() || !o.IsAlive())
    return;
  Rigidbody2D* own = nullptr;
  for (const auto& c : o.Components()) {
    auto* rb = ComponentCast<Rigidbody2D>(c.get());
    if (rb && rb->Enabled() && rb->IsAlive()) {
      own = rb;
      break;
    }
  }
  Rigidbody2D* body = own ? own : inherited;
  if (own && bodies)
    bodies->push_back(own);
  // A second loop, because a collider may stand before its body in the component list.
  for (const auto& c : o.Components()) {
    auto* col = dynamic_cast<Collider2D*>(c.get());
    if (col && col->Enabled() && col->IsAlive())
      colliders.push_back({col, body});
  }
  for (const auto& ch : o.Children())
    Walk(*ch, body, colliders, bodies);
}

}  // namespace

void CollectPhysics(const Scene& scene, std::vector<ColliderEntry>& colliders,
                    std::vector<Rigidbody2D*>* bodies) {
  for (const auto& root : scene.Roots())
    Walk(*root, nullptr, colliders, bodies);
}

void CollectPhysicsIn(const SceneObject& root, std::vector<ColliderEntry>& colliders,
                      std::vector<Rigidbody2D*>* bodies) {
  Walk(root, nullptr, colliders, bodies);
}

}  // namespace tb::phys
