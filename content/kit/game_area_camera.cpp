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

GameAreaCamera::Strips GameAreaCamera::CurrentStrips() const {
  const Vec2 screen = camera_ ? camera_->ScreenSize() : Vec2{0, 0};
  if (followsShape && Canvas::IsLandscapeScreen(screen))
    return landscape;
  return {topReserved, bottomReserved, sideReserved, sideReserved};
}

GameAreaCamera::Band GameAreaCamera::FreeBand() const {
  const Vec2 screen = camera_ ? camera_->ScreenSize() : Vec2{0, 0};
  // The same scale the UI uses, so the strips line up with the bars drawn on the canvas.
  const float ui = Canvas::ScaleFor(screen, followsShape);
  const Strips s = CurrentStrips();
  Band band;
  band.left = s.left * ui;
  band.bottom = s.bottom * ui;
  band.width = std::max(1.0f, screen.x - (s.left + s.right) * ui);
  band.height = std::max(1.0f, screen.y - (s.top + s.bottom) * ui);
  return band;
}

void GameAreaCamera::Frame() {
  if (!camera_ || areaSize.x <= 0 || areaSize.y <= 0)
    return;
  const Vec2 screen = camera_->ScreenSize();
  if (screen.x <= 0 || screen.y <= 0)
    return;
  const Band band = FreeBand();
  const float pixelsPerUnit = std::min(band.width / areaSize.x, band.height / areaSize.y);
  camera_->orthographicSize = screen.y / (2 * pixelsPerUnit);
  // Moving the camera by the band centre's offset from the screen's centre puts the area's
  // centre at the band's centre.
  const float shiftX = (band.left + band.width / 2 - screen.x / 2) / pixelsPerUnit;
  const float shiftY = (band.bottom + band.height / 2 - screen.y / 2) / pixelsPerUnit;
  const Vec3 old = GetTransform().Position();
  GetTransform().SetPosition({areaCentre.x - shiftX, areaCentre.y - shiftY, old.z});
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
  framing->followsShape = true;
  framing->landscape = {kTopBar + kEdge / 2, kEdge, kSideColumnRight, kEdge};
  framing->Frame();
  return framing;
}

}  // namespace kit
}  // namespace tb
