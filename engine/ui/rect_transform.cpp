// RectTransform: anchors, pivot and size resolved against the parent's rectangle, and the
// element's screen-pixel placement through the transform chain.
#include "engine/ui/rect_transform.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tree.h"

namespace tb {

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};

Vec2 Mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

// A canvas with no canvas above it: it covers the screen and ignores any RectTransform.
Canvas* LayoutRoot(const SceneObject* o) {
  if (!o)
    return nullptr;
  Canvas* c = o->GetComponent<Canvas>();
  return c && !ui_detail::LayoutCanvasOf(o->Parent()) ? c : nullptr;
}

struct Frame {
  Vec2 size;
  Vec2 pivot;
};

// The rectangle that the children of `o` are placed in, in o's local units (origin at o's
// pivot). An object without a RectTransform passes its parent's size on, centred on itself.
Frame ChildFrameOf(const SceneObject* o) {
  if (!o)
    return {{0, 0}, kCentre};
  if (Canvas* c = LayoutRoot(o))
    return {c->SizeInUnits(), kCentre};
  if (auto* rt = o->GetComponent<RectTransform>())
    return {rt->Size(), rt->pivot};
  return {ChildFrameOf(o->Parent()).size, kCentre};
}

// Brings the placement of `o` and everything above it up to date, top down.
void RefreshChain(SceneObject* o) {
  std::vector<SceneObject*> chain;
  for (SceneObject* p = o; p; p = p->Parent())
    chain.push_back(p);
  for (size_t i = chain.size(); i-- > 0;) {
    if (Canvas* c = LayoutRoot(chain[i]))
      c->ApplyLayout();
    else if (auto* rt = chain[i]->GetComponent<RectTransform>())
      rt->ApplyLayout();
  }
}

}  // namespace

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
  ApplyLayout();
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {-(left + right), -(bottom + top)};
  // The pivot sits at the same fraction of the inset rectangle as of the parent's.
  anchoredPosition = {left - (left + right) * pivot.x, bottom - (bottom + top) * pivot.y};
  ApplyLayout();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  anchoredPosition = p;
  ApplyLayout();
}

Vec2 RectTransform::SizeIn(Vec2 parentSize) const {
  return Mul(anchorMax - anchorMin, parentSize) + sizeDelta;
}

Vec2 RectTransform::Size() const {
  SceneObject* o = GameObject();
  if (!o)
    return sizeDelta;
  if (Canvas* c = LayoutRoot(o))
    return c->SizeInUnits();
  return SizeIn(ChildFrameOf(o->Parent()).size);
}

Vec3 RectTransform::LocalEulerAngles() const {
  return GetTransform().LocalEulerAngles();
}
void RectTransform::SetLocalEulerAngles(Vec3 e) {
  GetTransform().SetLocalEulerAngles(e);
}
Vec3 RectTransform::LocalScale() const {
  return GetTransform().LocalScale();
}
void RectTransform::SetLocalScale(Vec3 s) {
  GetTransform().SetLocalScale(s);
}

void RectTransform::ApplyLayoutIn(Vec2 parentSize, Vec2 parentPivot) {
  if (!GameObject())
    return;
  Vec2 parentMin = Mul(parentSize, parentPivot) * -1.0f;
  Vec2 refMin = parentMin + Mul(parentSize, anchorMin);
  Vec2 refMax = parentMin + Mul(parentSize, anchorMax);
  Vec2 ref = refMin + Mul(refMax - refMin, pivot);
  Transform& t = GetTransform();
  Vec2 p = ref + anchoredPosition;
  t.SetLocalPosition({p.x, p.y, t.LocalPosition().z});
}

void RectTransform::ApplyLayout() {
  SceneObject* o = GameObject();
  if (!o)
    return;
  if (Canvas* c = LayoutRoot(o)) {
    c->ApplyLayout();
    return;
  }
  Frame f = ChildFrameOf(o->Parent());
  ApplyLayoutIn(f.size, f.pivot);
}

Vec2 RectTransform::WorldPosition() const {
  if (!GameObject())
    return {};
  RefreshChain(GameObject());
  return GetTransform().Position().XY();
}

void RectTransform::SetWorldPosition(Vec2 screen) {
  SceneObject* o = GameObject();
  if (!o || LayoutRoot(o))
    return;  // a canvas root always covers the screen
  SceneObject* parent = o->Parent();
  RefreshChain(parent);
  float z = GetTransform().LocalPosition().z;
  Vec3 local = parent ? parent->GetTransform().InverseTransformPoint({screen.x, screen.y, z})
                      : Vec3{screen.x, screen.y, z};
  // What the anchors alone give, then the offset that lands the pivot on the point.
  anchoredPosition = {};
  ApplyLayout();
  Vec3 atAnchor = GetTransform().LocalPosition();
  anchoredPosition = {local.x - atAnchor.x, local.y - atAnchor.y};
  ApplyLayout();
}

void RectTransform::ScreenCorners(Vec2 out[4]) const {
  SceneObject* o = GameObject();
  if (!o) {
    for (int i = 0; i < 4; ++i)
      out[i] = {};
    return;
  }
  RefreshChain(o);
  Vec2 size = Size();
  Vec2 lo = Mul(size, pivot) * -1.0f;
  Vec2 hi = lo + size;
  const Vec2 local[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  const Transform& t = GetTransform();
  for (int i = 0; i < 4; ++i)
    out[i] = t.TransformPoint(local[i]).XY();
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 c[4];
  ScreenCorners(c);
  // Inside a convex quad: on the same side of all four edges (either winding, for mirrors).
  bool anyPos = false, anyNeg = false;
  for (int i = 0; i < 4; ++i) {
    Vec2 e = c[(i + 1) % 4] - c[i];
    Vec2 d = screen - c[i];
    float cross = e.x * d.y - e.y * d.x;
    if (cross > 0)
      anyPos = true;
    if (cross < 0)
      anyNeg = true;
  }
  Vec2 a = c[1] - c[0], b = c[3] - c[0];
  if (a.x * b.y - a.y * b.x == 0)
    return false;  // collapsed to a line or a point
  return !(anyPos && anyNeg);
}

// What a player sees of the box: its size, turn and scale (its place on screen is the dump's
// screenRect). The authoring values (anchors, pivot, offsets) stay out: they were most of every
// dump's bytes, and a test reads the screen, not how the layout got there.
void RectTransform::DescribeState(nlohmann::ordered_json& out) const {
  using ui_detail::ToJson;
  nlohmann::ordered_json rect = nlohmann::ordered_json::object();
  rect.get_ref<nlohmann::ordered_json::object_t&>().reserve(3);
  rect["size"] = ToJson(Size());
  if (GameObject()) {
    rect["localEulerAngles"] = LocalEulerAngles().z;
    Vec3 s = LocalScale();
    rect["localScale"] = ToJson(Vec2{s.x, s.y});
  }
  out["rect"] = std::move(rect);
}

}  // namespace tb
