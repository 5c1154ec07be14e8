// Utils: the scene object under the pointer among 2D colliders (sprite pieces of a puzzle).
#pragma once

#include "engine/core/math.h"

namespace tb {

class Scene;
class SceneObject;

struct Utils {
  Utils() = delete;
  // An object whose collider contains the pointer's world point, or null.
  static SceneObject* RaycastSprites();
  // Among all colliders containing the pointer's world point, the object whose position lies
  // nearest to it (ties: the first reported), or null.
  static SceneObject* RaycastAllSprites();

  // The same two queries at a world point already converted from the screen.
  static SceneObject* RaycastSpritesAt(Scene& scene, Vec3 worldPoint);
  static SceneObject* RaycastAllSpritesAt(Scene& scene, Vec3 worldPoint);
};

}  // namespace tb
