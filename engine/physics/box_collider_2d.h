// BoxCollider2D: a rectangle of `size` centred on `offset` in the object's local space.
#pragma once

#include "engine/physics/collider_2d.h"

namespace tb {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};

  void WorldShapes(std::vector<phys::ShapeGeom>& out) const override;
  const char* TypeName() const override { return "BoxCollider2D"; }
};

}  // namespace tb
