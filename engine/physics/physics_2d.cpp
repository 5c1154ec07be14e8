// Ray and point queries: each active collider's world shapes tested in hierarchy order.
#include "engine/physics/physics_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collider_walk.h"
#include "engine/physics/shape_geometry.h"

namespace tb {

using namespace phys;

namespace {

// Answers ray and point queries from the transforms as they stand. The public functions all end in
// Query, which collects the active colliders, builds each one's world shapes and records at most
// one hit per collider; a direction of zero length turns the ray into a containment test. Hits
// come out nearest first with ties in hierarchy order, which lets the single-result calls take the
// front.
bool PassesLayer(const Collider2D& c, uint32_t mask) {
  const int layer = c.GameObject()->Layer();
  if (layer == kIgnoreRaycastLayer)
    return false;
  // Shifting by 32 or more, or by a negative count, is undefined, so these layers skip the mask.
  if (layer < 0 || layer >= 32)
    return true;
  return (mask & (1u << layer)) != 0;
}

// Hits of the query in hierarchy order; stops at the first when `firstOnly` (containment only).
std::vector<RaycastHit2D> Query(Scene& scene, Vec2 origin, Vec2 direction, float maxDistance,
                                uint32_t mask, bool firstContainedOnly) {
  std::vector<ColliderEntry> colliders;
  CollectPhysics(scene, colliders);
  std::vector<RaycastHit2D> hits;
  std::vector<ShapeGeom> shapes;
  const b2Vec2 o(origin.x, origin.y);
  const float len = direction.Length();
  // Written as a negation so that a NaN length counts as a point query too.
  const bool pointQuery = !(len > 1e-6f);
  const Vec2 dir = pointQuery ? Vec2{} : direction / len;
  for (const ColliderEntry& e : colliders) {
    if (!PassesLayer(*e.collider, mask))
      continue;
    shapes.clear();
    e.collider->WorldShapes(shapes);
    if (shapes.empty())
      continue;
    bool inside = false;
    for (const ShapeGeom& s : shapes)
      inside = inside || Contains(s, o);
    if (inside) {
      hits.push_back({e.collider, origin, dir * -1.0f, 0});
      if (pointQuery && firstContainedOnly)
        break;
      continue;
    }
    if (pointQuery || !(maxDistance > 0))
      continue;
    // Cast only as far as the collider reaches, so fractions keep their precision.
    const b2AABB box = Bounds(shapes);
    const b2Vec2 centre = box.GetCenter(), extents = box.GetExtents();
    // Distance to the centre plus half the diagonal plus a margin: from (0, 0) to a box centred at
    // (10, 0) with extents (1, 1) that is about 12.41. It also makes an infinite maxDistance
    // finite.
    const float reach = (centre - o).Length() + extents.Length() + 1.0f;
    const float length = std::min(maxDistance, reach);
    const b2Vec2 end(o.x + dir.x * length, o.y + dir.y * length);
    // Above any real fraction, which is at most 1, so a best over 1 below means nothing was hit.
    float best = 2;
    b2Vec2 bestNormal(0, 0);
    for (const ShapeGeom& s : shapes) {
      float f;
      b2Vec2 n;
      if (RayCast(s, o, end, f, n) && f < best) {
        best = f;
        bestNormal = n;
      }
    }
    if (best > 1)
      continue;
    const float d = best * length;
    hits.push_back({e.collider, origin + dir * d, {bestNormal.x, bestNormal.y}, d});
  }
  // Stable, because colliders that contain the origin all have distance 0 and must stay in
  // hierarchy order.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    return a.distance < b.distance;
  });
  return hits;
}

}  // namespace

SceneObject* RaycastHit2D::Object() const {
  return collider ? collider->GameObject() : nullptr;
}

std::optional<RaycastHit2D> Physics2D::RaycastFirst(Scene& scene, Vec2 origin, Vec2 direction,
                                                    float maxDistance, uint32_t layerMask) {
  std::vector<RaycastHit2D> hits = Query(scene, origin, direction, maxDistance, layerMask, true);
  if (hits.empty())
    return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Scene& scene, Vec2 origin, Vec2 direction,
                                                float maxDistance, uint32_t layerMask) {
  return Query(scene, origin, direction, maxDistance, layerMask, false);
}

Collider2D* Physics2D::OverlapPoint(Scene& scene, Vec2 point, uint32_t layerMask) {
  // The empty direction makes this a point query, so the distance of 0 is not looked at.
  auto hit = RaycastFirst(scene, point, {}, 0, layerMask);
  return hit ? hit->collider : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Scene& scene, Vec2 point, uint32_t layerMask) {
  std::vector<Collider2D*> out;
  for (const RaycastHit2D& h : RaycastAll(scene, point, {}, 0, layerMask))
    out.push_back(h.collider);
  return out;
}

}  // namespace tb
