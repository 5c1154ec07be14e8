// UI ray casts: every raycast target under a screen point, front-most first.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace tb {

class Scene;
class SceneObject;
class Component;

struct UiHit {
  SceneObject* object = nullptr;
  Component* graphic = nullptr;  // the Image or Text hit
};

// Only canvases that are rendering and objects active in the hierarchy take part.
std::vector<UiHit> UiRaycastAll(Scene& scene, Vec2 screenPoint);

}  // namespace tb
