// Walks of the UI tree shared by layout, drawing and ray casts (engine-internal).
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"

namespace tb {

class Scene;
class SceneObject;
class Component;
class Canvas;

namespace ui_detail {

// The canvas that lays out this object: the top-most Canvas at or above it, or null.
Canvas* LayoutCanvasOf(const SceneObject* object);
// Top-level canvases (no canvas above them) that render and whose objects are active, in draw
// order: ascending sortOrder, scene order among equals.
std::vector<Canvas*> RenderingCanvases(Scene& scene);
// Every enabled Image and Text on an active object of a rendering canvas, back first (canvases
// in draw order, then hierarchy order: parents behind children). A nested canvas whose
// rendering is off hides its subtree.
void GraphicsInDrawOrder(Scene& scene, std::vector<Component*>& out);

// For the automation dump: [x, y] and [r, g, b, a].
nlohmann::ordered_json ToJson(Vec2 v);
nlohmann::ordered_json ToJson(Color c);
inline Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace ui_detail
}  // namespace tb
