// The active colliders and rigidbodies of a scene in hierarchy order (parents before children),
// each collider with the body it moves with.
#pragma once

#include <vector>

namespace tb {
class Collider2D;
class Rigidbody2D;
class Scene;
class SceneObject;
}  // namespace tb

namespace tb::phys {

struct ColliderEntry {
  Collider2D* collider;
  Rigidbody2D* body;  // null: a static collider placed by its own transform
};

// Enabled colliders (and, when asked, enabled rigidbodies) of active, live objects.
void CollectPhysics(const Scene& scene, std::vector<ColliderEntry>& colliders,
                    std::vector<Rigidbody2D*>* bodies = nullptr);
// The same for one root's tree.
void CollectPhysicsIn(const SceneObject& root, std::vector<ColliderEntry>& colliders,
                      std::vector<Rigidbody2D*>* bodies = nullptr);

}  // namespace tb::phys
