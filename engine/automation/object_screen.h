// Where a scene object shows on screen: UI elements by their rectangle's corners, world objects
// through the main camera.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace tb {

class Camera;
class SceneObject;

struct ScreenRect {
  Vec2 min;   // bottom-left corner of the bounding box, screen pixels
  Vec2 size;  // width and height
  Vec2 Centre() const { return min + size * 0.5f; }
};

// The screen bounding box of a UI element (one with a RectTransform); false for other objects.
bool UiScreenRect(const SceneObject& object, ScreenRect& out);
// The screen bounding box of a world object's enabled sprite, seen by `camera`; false without one.
bool SpriteScreenRect(const SceneObject& object, const Camera& camera, ScreenRect& out);
// The screen point a tap on the object aims at: the centre of a UI element's rectangle, or a
// world object's position seen by the main camera. False, with the reason, when neither applies.
bool ObjectScreenPoint(const SceneObject& object, Vec2& out, std::string* why);

}  // namespace tb
