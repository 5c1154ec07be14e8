// Collider2D: its link to the scene's physics world and the shared queries on one collider.
#include "engine/physics/collider_2d.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_geometry.h"

namespace tb {

// Ties a collider to its scene's physics: enabling registers it with the world, disabling
// withdraws it, and the queries read the hierarchy and the shapes as they are at the call.
Rigidbody2D* Collider2D::AttachedRigidbody() const {
  for (const SceneObject* o = GameObject(); o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      auto* rb = ComponentCast<Rigidbody2D>(c.get());
      // A disabled or dying body is passed over, and the search goes on up to the next ancestor.
      if (rb && rb->Enabled() && rb->IsAlive())
        return rb;
    }
  }
  return nullptr;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  std::vector<phys::ShapeGeom> shapes;
  WorldShapes(shapes);
  for (const phys::ShapeGeom& s : shapes)
    if (phys::Contains(s, {worldPoint.x, worldPoint.y}))
      return true;
  return false;
}

void Collider2D::OnEnable() {
  if (Scene* s = GetScene())
    PhysicsWorld::Of(*s).OnPartEnabled(*this);
}

void Collider2D::OnDisable() {
  if (Scene* s = GetScene()) {
    // Find may give null, where Of makes the world: disabling must not create one.
    if (PhysicsWorld* w = PhysicsWorld::Find(*s)) {
      w->OnPartDisabled(*this);
      w->OnColliderDisabled(*this);
    }
  }
}

void Collider2D::DescribeState(nlohmann::ordered_json& out) const {
  out["isTrigger"] = isTrigger;
  out["enabled"] = Enabled();
}

}  // namespace tb
