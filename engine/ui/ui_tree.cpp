// Walks of the UI tree: which canvases render, and their graphics in draw order.
#include "engine/ui/ui_tree.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tb::ui_detail {

// Flattens the scene into one back-to-front list of graphics. FindCanvases gathers the outermost
// canvases, RenderingCanvases sorts them, and CollectGraphics then walks the subtree of each. The
// lists hold raw pointers into the tree, so they are good only while its objects and components
// stay in place.
nlohmann::ordered_json ToJson(Vec2 v) {
  return nlohmann::ordered_json::array({v.x, v.y});
}

nlohmann::ordered_json ToJson(Color c) {
  return nlohmann::ordered_json::array({c.r, c.g, c.b, c.a});
}

Canvas* LayoutCanvasOf(const SceneObject* object) {
  Canvas* top = nullptr;
  // Climbs on after a match, so a canvas higher up replaces a nested one found earlier.
  for (const SceneObject* o = object; o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>())
      top = c;
  return top;
}

namespace {

void FindCanvases(SceneObject& o, std::vector<Canvas*>& out) {
  if (!o.ActiveSelf() || !o.IsAlive())
    return;
  if (Canvas* c = o.GetComponent<Canvas>()) {
    // A disabled canvas still ends the walk here, so an enabled canvas nested inside it is not
    // collected either.
    if (c->Enabled())
      out.push_back(c);
    return;  // canvases inside it draw as part of it
  }
  for (auto& ch : o.Children())
    FindCanvases(*ch, out);
}

void CollectGraphics(SceneObject& o, bool isRoot, std::vector<Component*>& out) {
  if (!o.ActiveSelf() || !o.IsAlive())
    return;
  if (!isRoot)
    if (Canvas* nested = o.GetComponent<Canvas>(); nested && !nested->Enabled())
      return;
  for (auto& c : o.Components()) {
    if (!c->Enabled())
      continue;
    if (ComponentCast<Image>(c.get()) || ComponentCast<Text>(c.get()))
      out.push_back(c.get());
  }
  for (auto& ch : o.Children())
    CollectGraphics(*ch, false, out);
}

}  // namespace

std::vector<Canvas*> RenderingCanvases(Scene& scene) {
  std::vector<Canvas*> out;
  for (auto& r : scene.Roots())
    FindCanvases(*r, out);
  // The sort must be stable: canvases A, B, C with orders 1, 0, 1 come out as B, A, C.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

// Appends to `out` without clearing it.
void GraphicsInDrawOrder(Scene& scene, std::vector<Component*>& out) {
  for (Canvas* c : RenderingCanvases(scene))
    CollectGraphics(*c->GameObject(), true, out);
}

}  // namespace tb::ui_detail
