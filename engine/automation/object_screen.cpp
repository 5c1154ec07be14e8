// Screen placement of UI elements and world objects for taps and the dump.
#include "engine/automation/object_screen.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"

namespace tb {

bool UiScreenRect(const SceneObject& object, ScreenRect& out) {
  const auto* rect = object.GetComponent<RectTransform>();
  if (!rect)
    return false;
  Vec2 c[4];
  rect->ScreenCorners(c);
  Vec2 lo = c[0], hi = c[0];
  for (const Vec2& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  out = {lo, hi - lo};
  return true;
}

bool ObjectScreenPoint(const SceneObject& object, Vec2& out, std::string* why) {
  if (const auto* rect = object.GetComponent<RectTransform>()) {
    // The centre of the turned rectangle, not of its bounding box' pivot.
    Vec2 c[4];
    rect->ScreenCorners(c);
    out = (c[0] + c[1] + c[2] + c[3]) * 0.25f;
    return true;
  }
  Scene* scene = object.GetScene();
  Camera* camera = scene ? Camera::Main(*scene) : nullptr;
  if (!camera) {
    if (why)
      *why = "it is not a UI element and the scene has no main camera";
    return false;
  }
  out = camera->WorldToScreenPoint(object.GetTransform().Position()).XY();
  return true;
}

}  // namespace tb
