// PolygonCollider2D: a closed outline in the object's local space (shifted by `offset`), convex or
// not, in either winding; outlines Box2D cannot take whole are split into triangles.
#pragma once

#include "engine/physics/collider_2d.h"

namespace tb {

class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points;

  void WorldShapes(std::vector<phys::ShapeGeom>& out) const override;
  const char* TypeName() const override { return "PolygonCollider2D"; }
};

}  // namespace tb
