// Camera: finding the main camera and converting between screen pixels and world points.
#include "engine/world/camera.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"

namespace tb {

namespace {

// Chooses the scene's main camera and maps points between screen and world. FindCameras walks
// depth first, carrying the best tagged and untagged finds by reference, and stops once a tagged
// one turns up. The two conversions are inverses built on ScreenSize and PixelsPerUnit, so a
// change to one needs the mirrored change in the other.
void FindCameras(const SceneObject& o, Camera*& tagged, Camera*& first) {
  if (tagged || !o.ActiveSelf() || !o.IsAlive())
    return;
  for (const auto& c : o.Components()) {
    auto* cam = ComponentCast<Camera>(c.get());
    if (!cam || !cam->Enabled() || !cam->IsAlive())
      continue;
    if (!first)
      first = cam;
    if (o.Tag() == "MainCamera") {
      tagged = cam;
      return;
    }
  }
  for (const auto& ch : o.Children())
    FindCameras(*ch, tagged, first);
}

}  // namespace

Camera* Camera::Main(Scene& scene) {
  Camera* tagged = nullptr;
  Camera* first = nullptr;
  // Both results carry over between roots, so a tagged camera in a later root still beats an
  // untagged one found earlier.
  for (const auto& root : scene.Roots())
    FindCameras(*root, tagged, first);
  return tagged ? tagged : first;
}

Camera* Camera::Main() {
  Scene* s = Scene::Current();
  return s ? Main(*s) : nullptr;
}

Vec2 Camera::ScreenSize() const {
  Scene* s = GetScene();
  if (!s)
    return {1080, 1920};
  const InputState& in = s->GetInput();
  return {static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight())};
}

float Camera::PixelsPerUnit() const {
  const float h = ScreenSize().y;
  // With orthographicSize 5 and a screen 1920 high this is 1920 / 10 = 192. The fallback of 1
  // keeps ScreenToWorldPoint from dividing by zero.
  return orthographicSize > 0 && h > 0 ? h / (2 * orthographicSize) : 1.0f;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec2 half = ScreenSize() * 0.5f;
  const Vec2 fromCentre = (screen.XY() - half) / PixelsPerUnit();
  const Transform& t = GetTransform();
  // Turns the offset from view axes to world axes; WorldToScreenPoint uses the negated angle to
  // undo it.
  const Vec2 d = RotateDeg(fromCentre, t.EulerAngles().z);
  const Vec3 c = t.Position();
  return {c.x + d.x, c.y + d.y, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Transform& t = GetTransform();
  const Vec3 c = t.Position();
  const Vec2 d = RotateDeg({world.x - c.x, world.y - c.y}, -t.EulerAngles().z);
  const Vec2 s = ScreenSize() * 0.5f + d * PixelsPerUnit();
  return {s.x, s.y, world.z};
}

void Camera::DescribeState(nlohmann::ordered_json& out) const {
  out["orthographicSize"] = orthographicSize;
  const Vec3 p = GetTransform().Position();
  out["position"] = {p.x, p.y, p.z};
}

}  // namespace tb
