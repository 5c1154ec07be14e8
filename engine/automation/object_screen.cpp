// Screen placement of UI elements and world objects for taps and the dump.
#include "engine/automation/object_screen.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"

namespace tb {

// Finds where objects land on screen: a RectTransform supplies its own corners, while a world
// object is projected through a camera. Both rectangle functions fold four corners into a running
// minimum and maximum, so a turned shape yields its enclosing upright box. On false, `out` is left
// untouched.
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

bool SpriteScreenRect(const SceneObject& object, const Camera& camera, ScreenRect& out) {
  const auto* sprite = object.GetComponent<SpriteRenderer>();
  if (!sprite || !sprite->Enabled())
    return false;
  const Transform& t = object.GetTransform();
  const Vec2 h = sprite->size * 0.5f;
  // Corners are local to the object, centred on its origin: a 2 by 4 sprite gives h = (1, 2) and
  // corners from (-1, -2) to (1, 2).
  const Vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  Vec2 lo{0, 0}, hi{0, 0};
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = camera.WorldToScreenPoint(t.TransformPoint({local[i].x, local[i].y, 0})).XY();
    // The first corner replaces the zero start values; folding it in instead would stretch the box
    // to the screen origin.
    lo = i == 0 ? p : Vec2{std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = i == 0 ? p : Vec2{std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  out = {lo, hi - lo};
  return true;
}

bool ObjectScreenPoint(const SceneObject& object, Vec2& out, std::string* why) {
  if (const auto* rect = object.GetComponent<RectTransform>()) {
    // The centre of the turned rectangle, not of its bounding box' pivot.
    Vec2 c[4];
    rect->ScreenCorners(c);
    // Corners (0,0), (4,0), (4,2), (0,2) sum to (8,4), which gives (2,1).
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
