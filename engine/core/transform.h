// Position, rotation and scale of a scene object, local and through the parent chain.
// The world is 2D: rotation turns about z; x and y Euler angles are kept and read back but not
// drawn.
#pragma once

#include "engine/core/math.h"

namespace tb {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject* owner) : owner_(owner) {}

  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  // Read back normalised to [0, 360); written as given.
  Vec3 LocalEulerAngles() const { return NormalizeAngles(localEuler_); }
  void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; }
  // As written, not normalised: what puts the angles back bit for bit.
  Vec3 RawLocalEulerAngles() const { return localEuler_; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Vec3 EulerAngles() const;
  void SetEulerAngles(Vec3 world);
  Vec3 LossyScale() const;
  // Copies another transform's world rotation.
  void SetRotationFrom(const Transform& other) { SetEulerAngles(other.EulerAngles()); }

  // Turns about the object's own z axis.
  void Rotate(Vec3 eulerDelta) { localEuler_ = localEuler_ + eulerDelta; }
  // Orbits a world point about z: position and orientation both turn.
  void RotateAround(Vec3 worldPoint, float degrees);
  // Moves along the object's own axes (rotation applied, scale not).
  void Translate(Vec3 delta);
  // The local x and y axes in world space.
  Vec2 Right() const;
  Vec2 Up() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

 private:
  SceneObject* owner_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  const Transform* ParentTransform() const;
};

}  // namespace tb
