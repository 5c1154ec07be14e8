// Physics2D: ray and point queries over a scene's 2D colliders, read from the transforms as they
// are now (no physics step needed after code moves something). Triggers are hit like any other
// collider; disabled colliders, inactive objects and objects on kIgnoreRaycastLayer never are.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace tb {

class Collider2D;
class Scene;
class SceneObject;

// Objects on this layer are invisible to every query.
inline constexpr int kIgnoreRaycastLayer = 2;
// One bit per layer 0..31; objects on other layers pass any mask.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;   // where the ray meets the collider (the origin when it starts inside)
  Vec2 normal;  // outward surface normal there (against the ray when it starts inside)
  float distance = 0;
  SceneObject* Object() const;
};

struct Physics2D {
  Physics2D() = delete;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest collider along the ray within maxDistance; a collider containing the origin is
  // hit at distance 0. A zero direction asks for a collider containing the origin (the first in
  // hierarchy order). Equal distances keep hierarchy order.
  static std::optional<RaycastHit2D> RaycastFirst(Scene& scene, Vec2 origin, Vec2 direction,
                                                  float maxDistance = kInfinity,
                                                  uint32_t layerMask = kAllLayers);
  // Every collider along the ray within maxDistance, nearest first (ties in hierarchy order); a
  // zero direction gives every collider containing the origin, in hierarchy order.
  static std::vector<RaycastHit2D> RaycastAll(Scene& scene, Vec2 origin, Vec2 direction,
                                              float maxDistance = kInfinity,
                                              uint32_t layerMask = kAllLayers);
  // Point containment, same as a zero-direction ray.
  static Collider2D* OverlapPoint(Scene& scene, Vec2 point, uint32_t layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapPointAll(Scene& scene, Vec2 point,
                                                  uint32_t layerMask = kAllLayers);
};

}  // namespace tb
