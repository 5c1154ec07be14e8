// CircleCollider2D: a circle of `radius` around `offset` in the object's local space; the radius
// scales with the larger of the object's x and y world scales.
#pragma once

#include "engine/physics/collider_2d.h"

namespace tb {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  void WorldShapes(std::vector<phys::ShapeGeom>& out) const override;
  const char* TypeName() const override { return "CircleCollider2D"; }
};

}  // namespace tb
