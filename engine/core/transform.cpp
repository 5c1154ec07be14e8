// Transform math: a 2D affine chain (scale, then turn about z, then move) per parent level.
#include "engine/core/transform.h"

#include "engine/core/scene_object.h"

namespace tb {

// Converts between local and world placement by recursing through the owner's parents up to the
// root. Nothing is cached, so a change to an ancestor shows in the next read, and each read costs
// one step per level. World setters convert back and store only local values, so their result
// depends on the parent linked at the time of the call.
const Transform* Transform::ParentTransform() const {
  SceneObject* p = owner_ ? owner_->Parent() : nullptr;
  return p ? &p->GetTransform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
  Vec2 turned = RotateDeg(scaled, localEuler_.z);
  Vec3 inParent{turned.x + localPosition_.x, turned.y + localPosition_.y,
                local.z + localPosition_.z};
  const Transform* parent = ParentTransform();
  return parent ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint from the root down, in reverse order: move, turn, scale. With scale 2,
// position 3 and no turn, local x 1 maps to 5, and (5 - 3) / 2 gives 1 back.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* parent = ParentTransform();
  Vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
  Vec2 d{inParent.x - localPosition_.x, inParent.y - localPosition_.y};
  Vec2 unturned = RotateDeg(d, -localEuler_.z);
  float sx = localScale_.x != 0 ? localScale_.x : 1.0f;
  float sy = localScale_.y != 0 ? localScale_.y : 1.0f;
  return {unturned.x / sx, unturned.y / sy, inParent.z - localPosition_.z};
}

Vec3 Transform::Position() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* parent = ParentTransform();
  localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
}

Vec3 Transform::EulerAngles() const {
  const Transform* parent = ParentTransform();
  Vec3 e = parent ? parent->EulerAngles() + localEuler_ : localEuler_;
  return NormalizeAngles(e);
}

void Transform::SetEulerAngles(Vec3 world) {
  const Transform* parent = ParentTransform();
  // Stored without normalising: world 10 under a parent at 350 gives local -340, which EulerAngles
  // adds back to 10.
  localEuler_ = parent ? world - parent->EulerAngles() : world;
}

Vec3 Transform::LossyScale() const {
  const Transform* parent = ParentTransform();
  if (!parent)
    return localScale_;
  Vec3 p = parent->LossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void Transform::RotateAround(Vec3 worldPoint, float degrees) {
  Vec3 pos = Position();
  Vec2 offset = RotateDeg(Vec2{pos.x - worldPoint.x, pos.y - worldPoint.y}, degrees);
  SetPosition({worldPoint.x + offset.x, worldPoint.y + offset.y, pos.z});
  // World angles are sums along the chain, so adding to the local angle turns the world angle
  // equally.
  localEuler_.z += degrees;
}

void Transform::Translate(Vec3 delta) {
  Vec3 e = EulerAngles();
  Vec2 d = RotateDeg(delta.XY(), e.z);
  Vec3 pos = Position();
  SetPosition({pos.x + d.x, pos.y + d.y, pos.z + delta.z});
}

Vec2 Transform::Right() const {
  return RotateDeg({1, 0}, EulerAngles().z);
}
Vec2 Transform::Up() const {
  return RotateDeg({0, 1}, EulerAngles().z);
}

}  // namespace tb
