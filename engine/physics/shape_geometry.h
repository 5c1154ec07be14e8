// Collider shapes as plain geometry (circles, convex polygons, segments) and the tests on them:
// point containment, ray casts and overlaps, backed by Box2D's shape routines.
#pragma once

#include <box2d/box2d.h>

#include <vector>

namespace tb::phys {

struct ShapeGeom {
  enum class Kind { Circle, Polygon, Edge };
  Kind kind = Kind::Circle;
  float radius = 0;  // circle only
  int count = 0;     // polygon: 3..8 hull points, counter-clockwise; edge: 2; circle: 1 (centre)
  b2Vec2 points[b2_maxPolygonVertices];
};

// Appends a circle; a radius too small to matter adds nothing.
void AddCircle(b2Vec2 centre, float radius, std::vector<ShapeGeom>& out);
// Appends a polygon given by its outline in either winding: one shape when it is convex with at
// most 8 corners, else triangles. Degenerate outlines (zero area, a scale of 0) add nothing.
void AddPolygon(const std::vector<b2Vec2>& outline, std::vector<ShapeGeom>& out);
// Appends one two-sided segment per consecutive pair of points.
void AddEdgeChain(const std::vector<b2Vec2>& points, std::vector<ShapeGeom>& out);

// The same shape with every point mapped through `xf`'s inverse (world into a body's frame).
ShapeGeom ToLocal(const ShapeGeom& shape, const b2Transform& xf);
bool NearlyEqual(const std::vector<ShapeGeom>& a, const std::vector<ShapeGeom>& b);

// A Box2D shape built from the geometry; valid while the holder lives.
class B2ShapeHolder {
 public:
  explicit B2ShapeHolder(const ShapeGeom& shape);
  const b2Shape& Get() const;

 private:
  ShapeGeom::Kind kind_;
  b2CircleShape circle_;
  b2PolygonShape polygon_;
  b2EdgeShape edge_;
};

b2AABB Bounds(const std::vector<ShapeGeom>& shapes);
bool Contains(const ShapeGeom& shape, b2Vec2 point);
// Nearest crossing of the segment p1 -> p2 with the shape's outline, as a fraction of the segment.
bool RayCast(const ShapeGeom& shape, b2Vec2 p1, b2Vec2 p2, float& fraction, b2Vec2& normal);
bool Overlap(const ShapeGeom& a, const ShapeGeom& b);

}  // namespace tb::phys
