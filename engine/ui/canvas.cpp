// Canvas scaling from the 1080 x 1920 reference to the screen, and the canvas root placement.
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

float Canvas::ScaleFactor() const {
  Vec2 screen = ScreenSize();
  if (screen.x <= 0 || screen.y <= 0)
    return 1;  // no window yet: draw at reference size
  return std::min(screen.x / kReferenceWidth, screen.y / kReferenceHeight);
}

Vec2 Canvas::SizeInUnits() const {
  Vec2 screen = ScreenSize();
  if (screen.x <= 0 || screen.y <= 0)
    return {kReferenceWidth, kReferenceHeight};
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
  out["scaleFactor"] = ScaleFactor();
  out["sizeInUnits"] = ui_detail::ToJson(SizeInUnits());
}

}  // namespace tb
