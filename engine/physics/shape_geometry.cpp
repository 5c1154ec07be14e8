// Shape geometry: hulls, triangulation of concave outlines, and Box2D-backed shape tests.
#include "engine/physics/shape_geometry.h"

#include <algorithm>
#include <cmath>

namespace tb::phys {

namespace {

// Points closer than this are one point (Box2D welds at half of it, so our hulls stay valid).
constexpr float kWeld = b2_linearSlop;
// In square world units. Hull applies it too, so sliver triangles cut from a larger outline are
// dropped as well.
constexpr float kMinArea = 1e-5f;

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a,
// zero when the three are in line.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
  return b2Cross(a - o, b - o);
}

// Shoelace sum, positive for counter-clockwise outlines: a unit square gives 1, or -1 when listed
// clockwise.
float SignedArea(const std::vector<b2Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i)
    a += b2Cross(p[i], p[(i + 1) % p.size()]);
  return 0.5f * a;
}

// Convex hull, counter-clockwise, collinear and welded points dropped (monotone chain).
std::vector<b2Vec2> Hull(std::vector<b2Vec2> pts) {
  // The chain below needs the points from left to right, with ties in x broken by y.
  std::sort(pts.begin(), pts.end(),
            [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<b2Vec2> welded;
  for (b2Vec2 p : pts) {
    bool near = false;
    // Checked against every kept point, as two close points need not be neighbours after a sort by
    // x first.
    for (b2Vec2 q : welded)
      if (b2DistanceSquared(p, q) < kWeld * kWeld)
        near = true;
    if (!near)
      welded.push_back(p);
  }
  if (welded.size() < 3)
    return {};
  // Room for both chains before popped points are given back.
  std::vector<b2Vec2> hull(2 * welded.size());
  size_t k = 0;
  // Lower chain, left to right. A corner that does not turn left is popped; the <= also removes
  // points in line, so (0,0), (1,0), (2,0) keeps only its ends.
  for (size_t i = 0; i < welded.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], welded[i]) <= 0)
      --k;
    hull[k++] = welded[i];
  }
  // Upper chain, right to left, starting at the last point but one. The limit t keeps it from
  // popping the end of the lower chain.
  for (size_t i = welded.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && Cross(hull[k - 2], hull[k - 1], welded[i]) <= 0)
      --k;
    hull[k++] = welded[i];
  }
  // The upper chain ends by adding the starting point again, so the last entry is cut off.
  hull.resize(k - 1);
  if (hull.size() < 3 || SignedArea(hull) < kMinArea)
    return {};
  return hull;
}

// Expects pts to be non-empty whenever Hull returns corners, which holds because the hull is made
// from those points.
void AddConvex(const std::vector<b2Vec2>& pts, std::vector<ShapeGeom>& out) {
  std::vector<b2Vec2> hull = Hull(pts);
  if (hull.empty())
    return;
  // Start from the corner nearest the outline's first point, not the leftmost one: a body turned
  // by code then keeps the same shape in its own frame and its fixtures are left alone.
  size_t first = 0;
  for (size_t i = 1; i < hull.size(); ++i)
    if (b2DistanceSquared(hull[i], pts[0]) < b2DistanceSquared(hull[first], pts[0]))
      first = i;
  std::rotate(hull.begin(), hull.begin() + static_cast<std::ptrdiff_t>(first), hull.end());
  // More corners than Box2D takes: a fan of pieces of up to 8 corners sharing corner 0.
  const int n = static_cast<int>(hull.size());
  // Each piece repeats the last corner of the one before, so no gap is left. With 10 corners and a
  // limit of 8, the pieces are 0,1..7 and 0,7,8,9.
  for (int first = 1; first < n - 1; first += b2_maxPolygonVertices - 2) {
    const int last = std::min(n - 1, first + b2_maxPolygonVertices - 2);
    ShapeGeom g;
    g.kind = ShapeGeom::Kind::Polygon;
    g.points[g.count++] = hull[0];
    for (int i = first; i <= last; ++i)
      g.points[g.count++] = hull[i];
    if (g.count >= 3)
      out.push_back(g);
  }
}

// Needs a, b, c counter-clockwise. Points on the border count as inside, so a corner touching a
// candidate ear blocks it.
bool InTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

void AddCircle(b2Vec2 centre, float radius, std::vector<ShapeGeom>& out) {
  // Written as a negated comparison so that a NaN radius is refused along with zero and negative
  // ones.
  if (!(radius > kWeld) || !centre.IsValid())
    return;
  ShapeGeom g;
  g.kind = ShapeGeom::Kind::Circle;
  g.radius = radius;
  g.count = 1;
  g.points[0] = centre;
  out.push_back(g);
}

void AddPolygon(const std::vector<b2Vec2>& outline, std::vector<ShapeGeom>& out) {
  std::vector<b2Vec2> p;
  for (b2Vec2 v : outline) {
    // One bad coordinate rejects the whole outline; nothing has been appended to out yet.
    if (!v.IsValid())
      return;
    if (p.empty() || b2DistanceSquared(p.back(), v) >= kWeld * kWeld)
      p.push_back(v);
  }
  // An outline that repeats its first point to close itself loses the repeat here: 0,1,2,3,0
  // becomes four corners.
  while (p.size() > 1 && b2DistanceSquared(p.front(), p.back()) < kWeld * kWeld)
    p.pop_back();
  if (p.size() < 3)
    return;
  const float area = SignedArea(p);
  if (std::fabs(area) < kMinArea)
    return;
  // All turn tests below take a left turn as convex, so clockwise outlines are flipped first.
  if (area < 0)
    std::reverse(p.begin(), p.end());

  // The small tolerance lets nearly straight corners pass as convex, while strict is lost on them.
  // Such outlines go through AddConvex, whose hull drops the points in line.
  bool convex = true, strict = true;
  for (size_t i = 0; i < p.size() && convex; ++i) {
    const float turn = Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]);
    convex = turn >= -1e-6f;
    strict = strict && turn > 1e-6f;
  }
  if (convex && strict && p.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
    // Already its own hull (a box, say): taken as it is, in its own corner order.
    ShapeGeom g;
    g.kind = ShapeGeom::Kind::Polygon;
    for (b2Vec2 v : p)
      g.points[g.count++] = v;
    out.push_back(g);
    return;
  }
  if (convex) {
    AddConvex(p, out);
    return;
  }

  // Ear clipping: cut off a convex corner whose triangle holds no other corner, until three remain.
  std::vector<b2Vec2> rest = p;
  // Each pass removes one corner or leaves the loop, so it ends. An outline of 5 corners gives at
  // most two ears and the final triangle.
  while (rest.size() > 3) {
    const size_t n = rest.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      b2Vec2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
      // A reflex or straight corner cannot be an ear.
      if (Cross(a, b, c) <= 0)
        continue;
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        if (j == i || j == (i + n - 1) % n || j == (i + 1) % n)
          continue;
        if (InTriangle(rest[j], a, b, c))
          empty = false;
      }
      if (!empty)
        continue;
      // Goes through AddConvex so that a sliver too thin for Box2D adds nothing, though its corner
      // is still removed from the outline.
      AddConvex({a, b, c}, out);
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped)
      break;  // a self-crossing outline: cover what is left by its hull
  }
  AddConvex(rest, out);
}

void AddEdgeChain(const std::vector<b2Vec2>& points, std::vector<ShapeGeom>& out) {
  // The chain stays open: the last point is not joined to the first. Writing i + 1 on the left
  // avoids wrapping below zero when points is empty.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    // A bad point costs only the segments that touch it; the rest of the chain is still added.
    if (!points[i].IsValid() || !points[i + 1].IsValid())
      continue;
    if (b2DistanceSquared(points[i], points[i + 1]) < kWeld * kWeld)
      continue;
    ShapeGeom g;
    g.kind = ShapeGeom::Kind::Edge;
    g.count = 2;
    g.points[0] = points[i];
    g.points[1] = points[i + 1];
    out.push_back(g);
  }
}

// The radius needs no change, as a b2Transform only turns and shifts. With a body at (3,0) turned
// 90 degrees, world point (3,1) becomes (1,0).
ShapeGeom ToLocal(const ShapeGeom& shape, const b2Transform& xf) {
  ShapeGeom g = shape;
  for (int i = 0; i < g.count; ++i)
    g.points[i] = b2MulT(xf, shape.points[i]);
  return g;
}

// Order matters: the same square listed from another corner compares as different, which is why
// AddConvex picks its starting corner with care.
bool NearlyEqual(const std::vector<ShapeGeom>& a, const std::vector<ShapeGeom>& b) {
  if (a.size() != b.size())
    return false;
  // The tolerance grows with the value, as float error does: 0.0001 near 0, 0.001 at 9.
  auto close = [](float x, float y) { return std::fabs(x - y) <= 1e-4f * (1 + std::fabs(x)); };
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].kind != b[i].kind || a[i].count != b[i].count || !close(a[i].radius, b[i].radius))
      return false;
    for (int k = 0; k < a[i].count; ++k)
      if (!close(a[i].points[k].x, b[i].points[k].x) || !close(a[i].points[k].y, b[i].points[k].y))
        return false;
  }
  return true;
}

B2ShapeHolder::B2ShapeHolder(const ShapeGeom& shape) : kind_(shape.kind) {
  switch (shape.kind) {
    case ShapeGeom::Kind::Circle:
      circle_.m_p = shape.points[0];
      circle_.m_radius = shape.radius;
      break;
    case ShapeGeom::Kind::Polygon:
      // Set takes 3 to 8 points; the pieces made by AddPolygon and AddConvex stay within that.
      polygon_.Set(shape.points, shape.count);
      break;
    case ShapeGeom::Kind::Edge:
      edge_.SetTwoSided(shape.points[0], shape.points[1]);
      break;
  }
}

const b2Shape& B2ShapeHolder::Get() const {
  switch (kind_) {
    case ShapeGeom::Kind::Circle:
      return circle_;
    case ShapeGeom::Kind::Polygon:
      return polygon_;
    case ShapeGeom::Kind::Edge:
      break;
  }
  return edge_;
}

b2AABB Bounds(const std::vector<ShapeGeom>& shapes) {
  b2AABB box;
  // Starts inside out so the first point sets both corners. With no shapes it stays that way and
  // overlaps no ordinary box.
  box.lowerBound.Set(b2_maxFloat, b2_maxFloat);
  box.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
  for (const ShapeGeom& s : shapes) {
    // Polygons and edges carry Box2D's skin radius in overlap tests.
    const float r = s.kind == ShapeGeom::Kind::Circle ? s.radius : b2_polygonRadius;
    for (int i = 0; i < s.count; ++i) {
      box.lowerBound = b2Min(box.lowerBound, s.points[i] - b2Vec2(r, r));
      box.upperBound = b2Max(box.upperBound, s.points[i] + b2Vec2(r, r));
    }
  }
  return box;
}

bool Contains(const ShapeGeom& shape, b2Vec2 p) {
  switch (shape.kind) {
    case ShapeGeom::Kind::Circle:
      return b2DistanceSquared(p, shape.points[0]) <= shape.radius * shape.radius;
    case ShapeGeom::Kind::Polygon:
      // Corners run counter-clockwise, so a point right of any edge is outside; points on an edge
      // count as inside. The skin radius is not added here.
      for (int i = 0; i < shape.count; ++i)
        if (Cross(shape.points[i], shape.points[(i + 1) % shape.count], p) < 0)
          return false;
      return true;
    case ShapeGeom::Kind::Edge:
      // A segment has no inside, so it contains no point.
      break;
  }
  return false;
}

bool RayCast(const ShapeGeom& shape, b2Vec2 p1, b2Vec2 p2, float& fraction, b2Vec2& normal) {
  B2ShapeHolder holder(shape);
  b2RayCastInput in;
  in.p1 = p1;
  in.p2 = p2;
  in.maxFraction = 1;
  b2RayCastOutput result;
  b2Transform identity;
  // The geometry already shares one frame with the ray, so no further transform is wanted.
  identity.SetIdentity();
  // On a miss, fraction and normal keep whatever the caller had in them.
  if (!holder.Get().RayCast(&result, in, identity, 0))
    return false;
  // Measured along p1 to p2: from (0,0) to (10,0), a circle of radius 1 at (5,0) gives 0.4.
  fraction = result.fraction;
  normal = result.normal;
  return true;
}

bool Overlap(const ShapeGeom& a, const ShapeGeom& b) {
  B2ShapeHolder ha(a), hb(b);
  b2Transform identity;
  identity.SetIdentity();
  // Both shapes must be in the same frame. Box2D counts their radii, so polygons a hair apart,
  // within their skins, already overlap.
  return b2TestOverlap(&ha.Get(), 0, &hb.Get(), 0, identity, identity);
}

}  // namespace tb::phys
