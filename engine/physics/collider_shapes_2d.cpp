// World-space shapes of the box, circle, polygon and edge colliders through their object's
// transform chain (position, z rotation and scale of every level).
#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/shape_geometry.h"

namespace tb {

using phys::ShapeGeom;

namespace {

b2Vec2 ToWorld(const Transform& t, Vec2 local) {
  const Vec3 w = t.TransformPoint({local.x, local.y, 0});
  return {w.x, w.y};
}

}  // namespace

void BoxCollider2D::WorldShapes(std::vector<ShapeGeom>& out) const {
  const Transform& t = GetTransform();
  const Vec2 h = size * 0.5f;
  phys::AddPolygon({ToWorld(t, offset + Vec2{-h.x, -h.y}), ToWorld(t, offset + Vec2{h.x, -h.y}),
                    ToWorld(t, offset + Vec2{h.x, h.y}), ToWorld(t, offset + Vec2{-h.x, h.y})},
                   out);
}

void CircleCollider2D::WorldShapes(std::vector<ShapeGeom>& out) const {
  const Transform& t = GetTransform();
  const Vec3 s = t.LossyScale();
  phys::AddCircle(ToWorld(t, offset), radius * std::max(std::fabs(s.x), std::fabs(s.y)), out);
}

namespace {
// A collider's outline, moved by its offset, in world coordinates.
std::vector<b2Vec2> WorldPoints(const Transform& t, const std::vector<Vec2>& points, Vec2 offset) {
  std::vector<b2Vec2> world;
  world.reserve(points.size());
  for (Vec2 p : points)
    world.push_back(ToWorld(t, p + offset));
  return world;
}
}  // namespace

void PolygonCollider2D::WorldShapes(std::vector<ShapeGeom>& out) const {
  phys::AddPolygon(WorldPoints(GetTransform(), points, offset), out);
}

void EdgeCollider2D::WorldShapes(std::vector<ShapeGeom>& out) const {
  phys::AddEdgeChain(WorldPoints(GetTransform(), points, offset), out);
}

}  // namespace tb
