// GameAreaCamera: frames a world-space game between the top bar and the bottom strip.
#include "content/kit/game_area_camera.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "content/kit/ui_kit.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/world/camera.h"

namespace tb {

void GameAreaCamera::Awake() {
  camera_ = GameObject()->GetComponent<Camera>();
  if (!camera_)
    camera_ = GameObject()->AddComponent<Camera>();
  Frame();
}

void GameAreaCamera::Frame() {
  if (!camera_ || areaSize.x <= 0 || areaSize.y <= 0)
    return;
  const Vec2 screen = camera_->ScreenSize();
  if (screen.x <= 0 || screen.y <= 0)
    return;
  // The same scale the UI uses, so the strips line up with the bars drawn on the canvas.
  const float ui =
      std::min(screen.x / Canvas::kReferenceWidth, screen.y / Canvas::kReferenceHeight);
  const float top = topReserved * ui, bottom = bottomReserved * ui, side = sideReserved * ui;
  const float freeW = std::max(1.0f, screen.x - 2 * side);
  const float freeH = std::max(1.0f, screen.y - top - bottom);
  const float pixelsPerUnit = std::min(freeW / areaSize.x, freeH / areaSize.y);
  camera_->orthographicSize = screen.y / (2 * pixelsPerUnit);
  // The free band's centre sits (bottom - top) / 2 pixels above the screen's centre; moving the
  // camera down by that much puts the area's centre there.
  const float shift = (bottom - top) / 2 / pixelsPerUnit;
  const Vec3 old = GetTransform().Position();
  GetTransform().SetPosition({areaCentre.x, areaCentre.y - shift, old.z});
}

void GameAreaCamera::DescribeState(nlohmann::ordered_json& out) const {
  out["areaCentre"] = {areaCentre.x, areaCentre.y};
  out["areaSize"] = {areaSize.x, areaSize.y};
}

namespace kit {

GameAreaCamera* AddGameAreaCamera(SceneObject* gameRoot, Vec2 areaCentre, Vec2 areaSize,
                                  float bottomReserved) {
  SceneObject* o = gameRoot->CreateChild("MainCamera");
  o->SetTag("MainCamera");
  o->AddComponent<Camera>();
  auto* framing = o->AddComponent<GameAreaCamera>();
  framing->areaCentre = areaCentre;
  framing->areaSize = areaSize;
  framing->topReserved = kTopBar + kEdge / 2;
  framing->bottomReserved = bottomReserved;
  framing->sideReserved = kEdge;
  framing->Frame();
  return framing;
}

}  // namespace kit
}  // namespace tb
