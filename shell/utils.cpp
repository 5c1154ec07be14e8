// Utils: pointer picking among 2D colliders.
#include "shell/utils.h"

#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_2d.h"
#include "engine/world/camera.h"

namespace tb {

namespace {
// Looks up the scene object at a world point among 2D colliders, leaving out the ignore-raycast
// layer. The pointer versions convert the pointer's screen position through the main camera and
// hand the point to the At versions, so without a running scene or a main camera they give null.
// One query settles for the first hit, while the other compares the positions of all the objects
// hit.
constexpr uint32_t kPickLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);
constexpr float kAllHitsLength = 100;
constexpr float kFarAway = 100000;  // world units: any hit's object is nearer than this

// The pointer's screen position (depth 0) through the main camera; false without a camera.
bool PointerWorldPoint(Scene& scene, Vec3* out) {
  Camera* camera = Camera::Main(scene);
  if (!camera)
    return false;
  const Vec2 screen = scene.GetInput().PointerPosition();
  *out = camera->ScreenToWorldPoint(Vec3{screen.x, screen.y, 0});
  return true;
}
}  // namespace

SceneObject* Utils::RaycastSpritesAt(Scene& scene, Vec3 worldPoint) {
  // The direction is zero, so the ray never leaves its start and the query tests just that point,
  // whatever length is passed.
  const auto hit = Physics2D::RaycastFirst(scene, worldPoint.XY(), Vec2{0, 0}, Physics2D::kInfinity,
                                           kPickLayers);
  return hit ? hit->Object() : nullptr;
}

SceneObject* Utils::RaycastAllSpritesAt(Scene& scene, Vec3 worldPoint) {
  const auto hits =
      Physics2D::RaycastAll(scene, worldPoint.XY(), Vec2{0, 0}, kAllHitsLength, kPickLayers);
  if (hits.empty())
    return nullptr;
  float best = kFarAway;
  size_t chosen = 0;
  for (size_t i = 0; i < hits.size(); ++i) {
    SceneObject* o = hits[i].Object();
    if (!o)
      continue;
    // The distance is taken in 3D, so depth counts too: from (0, 0, 0), an object at (0, 0, 5)
    // loses to one at (3, 0, 0).
    const float d = (worldPoint - o->GetTransform().Position()).Length();
    if (d < best) {
      best = d;
      chosen = i;
    }
  }
  return hits[chosen].Object();
}

SceneObject* Utils::RaycastSprites() {
  Scene* scene = Scene::Current();
  Vec3 p;
  return scene && PointerWorldPoint(*scene, &p) ? RaycastSpritesAt(*scene, p) : nullptr;
}

SceneObject* Utils::RaycastAllSprites() {
  Scene* scene = Scene::Current();
  Vec3 p;
  return scene && PointerWorldPoint(*scene, &p) ? RaycastAllSpritesAt(*scene, p) : nullptr;
}

}  // namespace tb
