// Collider2D: the base of the 2D collider shapes. A collider moves with the Rigidbody2D on its
// object or nearest ancestor; without one it is a static collider placed by its own transform.
// Shapes follow the object's world transform, scale included.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tb {

class Rigidbody2D;
namespace phys {
struct ShapeGeom;
}

class Collider2D : public Component {
 public:
  // A trigger reports overlaps (OnTriggerEnter2D / OnTriggerExit2D) and pushes nothing.
  bool isTrigger = false;
  Vec2 offset;  // in the object's local space
  float friction = 0.4f;
  float bounciness = 0;

  // The enabled Rigidbody2D on this object or its nearest ancestor that has one, or null.
  Rigidbody2D* AttachedRigidbody() const;
  // True when the world point lies inside the collider (edge chains contain nothing).
  bool OverlapPoint(Vec2 worldPoint) const;
  // The collider's shapes in world space now.
  virtual void WorldShapes(std::vector<phys::ShapeGeom>& out) const = 0;

  // Enabling makes sure the scene has a physics world; disabling ends the collider's contacts.
  void OnEnable() override;
  void OnDisable() override;
  const char* TypeName() const override { return "Collider2D"; }
  void DescribeState(nlohmann::ordered_json& out) const override;
};

}  // namespace tb
