// EmitUi: the draw commands of every rendering canvas, back to front, with partial fills.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/scene.h"
#include "engine/motion/interpolated_motion.h"
#include "engine/render/draw_list.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tree.h"

namespace tb {

namespace {

// A point of the element's rectangle given as fractions (u right, v up) of its edges.
struct Quad {
  Vec2 origin, right, up;  // bottom-left corner and the two edge vectors, in pixels
  Vec2 At(Vec2 f) const { return origin + right * f.x + up * f.y; }
};

DrawVertex Vertex(const Quad& q, Vec2 f, Color color) {
  return {q.At(f), {f.x, 1 - f.y}, color};  // texture v runs down from the sprite's top
}

DrawCommand& NewTriangles(DrawList& out, const Image& img, Vec2 pixelSize, Color color) {
  DrawCommand& c = out.commands.emplace_back();
  c.kind = DrawCommand::Kind::Triangles;
  c.sprite = img.sprite;
  c.pixelSize = pixelSize;
  c.color = color;
  return c;
}

// The part of the rectangle between two fractions along one axis.
void EmitLinearFill(DrawList& out, const Image& img, const Quad& q, Vec2 pixelSize, Color color) {
  float f = Clamp01(img.fillAmount);
  bool fromEnd = img.fillOrigin == 1;  // right or top
  float lo = fromEnd ? 1 - f : 0, hi = fromEnd ? 1 : f;
  Vec2 a, b;  // fraction corners: bottom-left and top-right of the filled part
  if (img.fillMethod == FillMethod::Horizontal) {
    a = {lo, 0};
    b = {hi, 1};
  } else {
    a = {0, lo};
    b = {1, hi};
  }
  DrawCommand& c = NewTriangles(out, img, pixelSize, color);
  c.vertices = {Vertex(q, a, color), Vertex(q, {b.x, a.y}, color), Vertex(q, b, color),
                Vertex(q, {a.x, b.y}, color)};
  c.indices = {0, 1, 2, 0, 2, 3};
}

// Where a ray from the rectangle's centre at `degrees` (in fraction space) meets its edge.
Vec2 EdgePoint(float degrees) {
  float dx = std::cos(degrees * kDegToRad), dy = std::sin(degrees * kDegToRad);
  float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * k, 0.5f + dy * k};
}

// A pie from the centre, starting at the origin side and sweeping fillAmount of a full turn.
void EmitRadialFill(DrawList& out, const Image& img, const Quad& q, Vec2 pixelSize, Color color) {
  static const float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  float start = kStart[((img.fillOrigin % 4) + 4) % 4];
  float dir = img.fillClockwise ? -1.0f : 1.0f;  // y is up: clockwise turns negative
  float sweep = Clamp01(img.fillAmount) * 360.0f;

  // Edge points of the pie in sweep order: the start, every corner passed, the end.
  std::vector<float> along;
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    float d = NormalizeAngle((corner - start) * dir);
    if (d > 0 && d < sweep)
      along.push_back(d);
  }
  std::sort(along.begin(), along.end());
  DrawCommand& c = NewTriangles(out, img, pixelSize, color);
  c.vertices.push_back(Vertex(q, {0.5f, 0.5f}, color));
  c.vertices.push_back(Vertex(q, EdgePoint(start), color));
  for (float d : along) {
    // Corners exactly, so the fan's outline follows the rectangle.
    Vec2 f = EdgePoint(start + dir * d);
    c.vertices.push_back(Vertex(q, {std::round(f.x), std::round(f.y)}, color));
  }
  c.vertices.push_back(Vertex(q, EdgePoint(start + dir * sweep), color));
  for (int i = 1; i + 1 < static_cast<int>(c.vertices.size()); ++i) {
    c.indices.push_back(0);
    c.indices.push_back(i);
    c.indices.push_back(i + 1);
  }
}

// Nine patches: fixed corners, edges stretched one way, the middle both ways.
void EmitSliced(DrawList& out, const Image& img, const Quad& q, Vec2 pixelSize, float unitsToPx,
                Color color) {
  const float borderPx = img.sliceBorder * unitsToPx;
  const float bx = pixelSize.x > 0 ? std::min(0.5f, borderPx / pixelSize.x) : 0.5f;
  const float by = pixelSize.y > 0 ? std::min(0.5f, borderPx / pixelSize.y) : 0.5f;
  const float su = std::clamp(img.sliceUv.x, 0.001f, 0.5f);
  const float sv = std::clamp(img.sliceUv.y, 0.001f, 0.5f);
  // Rasterise the sprite so its border lands on about as many pixels as it is drawn with.
  Vec2 texSize{std::max(1.0f, bx * pixelSize.x / su), std::max(1.0f, by * pixelSize.y / sv)};
  DrawCommand& c = NewTriangles(out, img, texSize, color);
  const float xs[4] = {0, bx, 1 - bx, 1}, ys[4] = {0, by, 1 - by, 1};
  const float us[4] = {0, su, 1 - su, 1}, vs[4] = {0, sv, 1 - sv, 1};
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i)
      c.vertices.push_back({q.At({xs[i], ys[j]}), {us[i], 1 - vs[j]}, color});
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      int a = j * 4 + i;
      c.indices.insert(c.indices.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
    }
}

void EmitImage(DrawList& out, const Image& img, Color tint) {
  auto* rt = img.GetComponent<RectTransform>();
  if (!rt)
    return;
  Color color = ui_detail::Multiply(img.color, tint);
  if (color.a <= 0)
    return;
  Vec2 corners[4];
  rt->ScreenCorners(corners);
  Quad q{corners[0], corners[1] - corners[0], corners[3] - corners[0]};
  Vec2 pixelSize{q.right.Length(), q.up.Length()};
  float f = img.fillAmount;
  if (img.sliced && !img.sprite.empty() && (img.fillMethod == FillMethod::None || f >= 1)) {
    Vec2 units = rt->Size();
    float unitsToPx = units.x > 0 ? pixelSize.x / units.x : 1.0f;
    EmitSliced(out, img, q, pixelSize, unitsToPx, color);
  } else if (img.fillMethod == FillMethod::None || f >= 1) {
    if (img.drawAspect > 0 && pixelSize.x > 0 && pixelSize.y > 0) {
      // Narrow the quad along one edge, about its centre, to the asked proportions.
      const float keep = img.drawAspect * pixelSize.y / pixelSize.x;
      const Vec2 shrinkX = q.right * ((1 - std::min(keep, 1.0f)) / 2);
      const Vec2 shrinkY = q.up * ((1 - std::min(1 / keep, 1.0f)) / 2);
      corners[0] = corners[0] + shrinkX + shrinkY;
      corners[1] = corners[1] - shrinkX + shrinkY;
      corners[2] = corners[2] - shrinkX - shrinkY;
      corners[3] = corners[3] + shrinkX - shrinkY;
      pixelSize = {(corners[1] - corners[0]).Length(), (corners[3] - corners[0]).Length()};
    }
    out.AddQuad(img.sprite, corners, color, pixelSize);
  } else if (f <= 0) {
    return;
  } else if (img.fillMethod == FillMethod::Radial360) {
    EmitRadialFill(out, img, q, pixelSize, color);
  } else {
    EmitLinearFill(out, img, q, pixelSize, color);
  }
}

void EmitText(DrawList& out, const Text& txt) {
  auto* rt = txt.GetComponent<RectTransform>();
  if (!rt || txt.text.empty() || txt.color.a <= 0)
    return;
  Vec2 corners[4];
  rt->ScreenCorners(corners);
  Vec2 centre = (corners[0] + corners[2]) * 0.5f;
  Vec2 size{(corners[1] - corners[0]).Length(), (corners[3] - corners[0]).Length()};
  DrawCommand& c = out.commands.emplace_back();
  c.kind = DrawCommand::Kind::Text;
  c.text = txt.text;
  // Canvas units to pixels, including any scale of the element itself (a pulsing label).
  c.fontPixels = txt.fontSize * std::fabs(txt.GetTransform().LossyScale().y);
  c.bold = txt.bold;
  c.color = txt.color;
  c.rectMin = centre - size * 0.5f;
  c.rectSize = size;
  c.angle = txt.GetTransform().EulerAngles().z;
  c.align = txt.alignment;
}

// Buttons on active objects: only they tint what is drawn.
void ActiveButtons(SceneObject& o, std::vector<Button*>& out) {
  if (!o.ActiveSelf() || !o.IsAlive())
    return;
  for (auto& c : o.Components())
    if (auto* b = ComponentCast<Button>(c.get()))
      out.push_back(b);
  for (auto& ch : o.Children())
    ActiveButtons(*ch, out);
}

}  // namespace

void EmitUi(Scene& scene, DrawList& out) {
  const DrawnPoses drawn(scene);
  UiSystem::LayoutAll(scene);
  std::vector<Component*> graphics;
  ui_detail::GraphicsInDrawOrder(scene, graphics);
  if (graphics.empty())
    return;

  // Buttons tint the image they target (pressed, disabled).
  std::unordered_map<const Image*, Color> tints;
  std::vector<Button*> buttons;
  for (auto& r : scene.Roots())
    ActiveButtons(*r, buttons);
  for (Button* b : buttons) {
    if (!b->IsAlive() || !b->GameObject() || !b->GameObject()->ActiveInHierarchy())
      continue;
    if (Image* target = b->targetGraphic.Get())
      tints[target] = b->CurrentTint();
  }

  for (Component* g : graphics) {
    if (auto* img = ComponentCast<Image>(g)) {
      auto it = tints.find(img);
      EmitImage(out, *img, it != tints.end() ? it->second : Color::White());
    } else if (auto* txt = ComponentCast<Text>(g)) {
      EmitText(out, *txt);
    }
  }
}

}  // namespace tb
