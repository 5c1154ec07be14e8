// EdgeCollider2D: an open chain of segments through `points` (object's local space, shifted by
// `offset`), solid from both sides; repeat the first point at the end to close a loop.
// A chain encloses no area, so point containment never reports it.
#pragma once

#include "engine/physics/collider_2d.h"

namespace tb {

class EdgeCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points;

  void WorldShapes(std::vector<phys::ShapeGeom>& out) const override;
  const char* TypeName() const override { return "EdgeCollider2D"; }
};

}  // namespace tb
