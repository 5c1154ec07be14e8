// Canvas scaling from the reference (portrait, or by the screen's shape) to the screen, and the
// canvas root placement.
#include "engine/ui/canvas.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/ui/ui_tree.h"

namespace tb {

Vec2 Canvas::ScreenSize() const {
  Scene* scene = GetScene();
  if (!scene)
    scene = Scene::Current();
  if (!scene)
    return {kReferenceWidth, kReferenceHeight};
  const InputState& in = scene->GetInput();
  return {static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight())};
}

Vec2 Canvas::ReferenceFor(Vec2 screen, bool followsShape) {
  if (followsShape && IsLandscapeScreen(screen))
    return {kReferenceHeight, kReferenceWidth};
  return {kReferenceWidth, kReferenceHeight};
}

float Canvas::ScaleFor(Vec2 screen, bool followsShape) {
  if (screen.x <= 0 || screen.y <= 0)
    return 1;  // no window yet: draw at reference size
  const Vec2 ref = ReferenceFor(screen, followsShape);
  return std::min(screen.x / ref.x, screen.y / ref.y);
}

float Canvas::ScaleFactor() const {
  return ScaleFor(ScreenSize(), followsShape);
}

Vec2 Canvas::SizeInUnits() const {
  Vec2 screen = ScreenSize();
  if (screen.x <= 0 || screen.y <= 0)
    return ReferenceFor(screen, followsShape);
  return screen / ScaleFactor();
}

void Canvas::ApplyLayout() {
  if (!GameObject())
    return;
  float s = ScaleFactor();
  Vec2 centre = ScreenSize() * 0.5f;
  Transform& t = GetTransform();
  float z = t.LocalPosition().z;
  if (SceneObject* parent = GameObject()->Parent()) {
    // A canvas kept under a plain object still covers the screen, whatever that object does.
    Vec3 ps = parent->GetTransform().LossyScale();
    t.SetLocalScale({ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, 1});
    t.SetEulerAngles({0, 0, 0});
    t.SetPosition({centre.x, centre.y, z});
  } else {
    t.SetLocalScale({s, s, 1});
    t.SetLocalEulerAngles({0, 0, 0});
    t.SetLocalPosition({centre.x, centre.y, z});
  }
}

void Canvas::DescribeState(nlohmann::ordered_json& out) const {
  out["rendering"] = RenderingEnabled();
  out["sortOrder"] = sortOrder;
  if (followsShape)
    out["landscape"] = Landscape();
  out["scaleFactor"] = ScaleFactor();
  out["sizeInUnits"] = ui_detail::ToJson(SizeInUnits());
}

}  // namespace tb
