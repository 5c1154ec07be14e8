// EmitWorld: the frame's sprite quads, seen through the main camera, back to front.
#include <algorithm>
#include <vector>

#include "engine/core/scene.h"
#include "engine/motion/interpolated_motion.h"
#include "engine/render/draw_list.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"

namespace tb {

namespace {

// Turns the scene's enabled sprites into screen-space quads. Collect lists them in hierarchy
// order, then EmitWorld sorts them and passes their corners through the object's transform and the
// main camera. Without a camera it returns early, leaving the draw list and its clear colour as
// they were.
void Collect(const SceneObject& o, std::vector<const SpriteRenderer*>& out) {
  if (!o.ActiveSelf() || !o.IsAlive())
    return;
  for (const auto& c : o.Components())
    if (auto* r = ComponentCast<const SpriteRenderer>(c.get()); r && r->Enabled())
      out.push_back(r);
  for (const auto& ch : o.Children())
    Collect(*ch, out);
}

}  // namespace

void EmitWorld(Scene& scene, DrawList& out) {
  const Camera* camera = Camera::Main(scene);
  if (!camera)
    return;
  out.clearColor = camera->backgroundColor;
  // Stands before the position reads below, the camera's included, and stays in scope until the
  // last quad is written.
  const DrawnPoses drawn(scene);

  std::vector<const SpriteRenderer*> renderers;
  for (const auto& root : scene.Roots())
    Collect(*root, renderers);
  std::stable_sort(renderers.begin(), renderers.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) {
                     return a->sortingOrder < b->sortingOrder;
                   });

  for (const SpriteRenderer* r : renderers) {
    const Transform& t = r->GetTransform();
    const Vec2 h = r->size * 0.5f;
    // Bottom-left, bottom-right, top-right, top-left: pixelSize below takes corners 0 to 1 as the
    // width and 0 to 3 as the height.
    const Vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i)
      corners[i] = camera->WorldToScreenPoint(t.TransformPoint({local[i].x, local[i].y, 0})).XY();
    // The size the sprite covers on screen, so its SVG is rasterised at that size.
    const Vec2 pixelSize{(corners[1] - corners[0]).Length(), (corners[3] - corners[0]).Length()};
    // Negated so that a NaN length is skipped too, along with sprites scaled to nothing.
    if (!(pixelSize.x > 0) || !(pixelSize.y > 0))
      continue;
    DrawCommand& cmd = out.AddQuad(r->sprite, corners, r->color, pixelSize);
    // Flipping mirrors the texture coordinates and leaves the corners alone: u 0 becomes 1 and 1
    // becomes 0.
    for (DrawVertex& v : cmd.vertices) {
      if (r->flipX)
        v.uv.x = 1 - v.uv.x;
      if (r->flipY)
        v.uv.y = 1 - v.uv.y;
    }
  }
}

}  // namespace tb
