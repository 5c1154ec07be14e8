// GameAreaCamera: frames a world-space game between the top bar and the bottom strip.
#include "content/kit/game_area_camera.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "content/kit/ui_kit.h"
#include "engine/core/scene.h"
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

Vec2 GameAreaCamera::Screen() const {
  return camera_ ? camera_->ScreenSize() : Vec2{0, 0};
}

GameAreaCamera::Strips GameAreaCamera::StripsOn(Vec2 screen) const {
  if (followsShape && Canvas::IsLandscapeScreen(screen))
    return landscape;
  return {topReserved, bottomReserved, sideReserved, sideReserved};
}

GameAreaCamera::Band GameAreaCamera::FreeBandOn(Vec2 screen) const {
  // The same scale the UI uses, so the strips line up with the bars drawn on the canvas.
  const float ui = Canvas::ScaleFor(screen, followsShape);
  const Strips s = StripsOn(screen);
  Band band;
  band.left = s.left * ui;
  band.bottom = s.bottom * ui;
  band.width = std::max(1.0f, screen.x - (s.left + s.right) * ui);
  band.height = std::max(1.0f, screen.y - (s.top + s.bottom) * ui);
  return band;
}

Vec2 GameAreaCamera::AreaSizeOn(Vec2 screen) const {
  if (followsShape && Canvas::IsLandscapeScreen(screen) && landscapeAreaSize.x > 0 &&
      landscapeAreaSize.y > 0)
    return landscapeAreaSize;
  return areaSize;
}

float GameAreaCamera::TurnDegreesOn(Vec2 screen) const {
  if (followsShape && Canvas::IsLandscapeScreen(screen))
    return static_cast<float>(-90 * (landscapeQuarterTurns % 4));
  return 0;
}

float GameAreaCamera::FittingPixelsPerUnitOn(Vec2 screen) const {
  const Vec2 area = AreaSizeOn(screen);
  if (area.x <= 0 || area.y <= 0 || screen.x <= 0 || screen.y <= 0)
    return 0;
  const bool across = static_cast<int>(std::lround(TurnDegreesOn(screen) / 90)) % 2 != 0;
  // The area as the screen shows it.
  const Vec2 shown = across ? Vec2{area.y, area.x} : area;
  const Band band = FreeBandOn(screen);
  return std::min(band.width / shown.x, band.height / shown.y);
}

void GameAreaCamera::Frame() {
  if (!camera_)
    return;
  const Vec2 screen = camera_->ScreenSize();
  const Vec2 area = AreaSizeOn(screen);
  const float fits = FittingPixelsPerUnitOn(screen);
  if (fits <= 0)
    return;
  const float turn = TurnDegreesOn(screen);
  const Band band = FreeBandOn(screen);
  const float pixelsPerUnit = std::max(fits, minPixelsPerUnit);
  camera_->orthographicSize = screen.y / (2 * pixelsPerUnit);

  // Where the view centres in the world: the area's centre, or near what it follows where the
  // area is larger than the band shows.
  Vec2 centre = areaCentre;
  SceneObject* target = follow.Get();
  const bool follows = pixelsPerUnit > fits && target && target->ActiveInHierarchy();
  if (follows) {
    // The band in the world's axes, in world units.
    const Vec2 seen = RotateDeg({band.width / pixelsPerUnit, band.height / pixelsPerUnit}, turn);
    const Vec2 view{std::fabs(seen.x), std::fabs(seen.y)};
    if (!following_)
      followCentre_ = areaCentre;
    following_ = true;
    const Vec3 at = target->GetTransform().Position();
    // What the view keeps to: the area, or the turned box inside it.
    Vec2 boxCentre = areaCentre, box = area;
    if (SceneObject* within = keepWithin.Get(); within && keepWithinSize.x > 0) {
      const Transform& t = within->GetTransform();
      const float rad = t.EulerAngles().z * 0.017453292f;
      const float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
      const Vec2 turned{keepWithinSize.x * c + keepWithinSize.y * s,
                        keepWithinSize.x * s + keepWithinSize.y * c};
      box = {std::min(turned.x, area.x), std::min(turned.y, area.y)};
      boxCentre = t.Position().XY();
    }
    for (int axis = 0; axis < 2; ++axis) {
      const float v = axis == 0 ? view.x : view.y;
      const float a = axis == 0 ? box.x : box.y;
      const float c = axis == 0 ? boxCentre.x : boxCentre.y;
      const float t = axis == 0 ? at.x : at.y;
      float& f = axis == 0 ? followCentre_.x : followCentre_.y;
      // The view moves only once what it follows leaves its middle part.
      const float slack = v * 0.2f;
      f = std::clamp(f, t - slack, t + slack);
      // Within the box, or on its middle where the view holds it whole.
      const float reach = std::max(0.0f, (a - v) / 2);
      f = std::clamp(f, c - reach, c + reach);
    }
    centre = followCentre_;
  } else {
    following_ = false;
  }

  // Moving the camera by the band centre's offset from the screen's centre (turned into the
  // world's axes) puts the centre at the band's centre.
  const Vec2 shift = RotateDeg({(band.left + band.width / 2 - screen.x / 2) / pixelsPerUnit,
                                (band.bottom + band.height / 2 - screen.y / 2) / pixelsPerUnit},
                               turn);
  const Vec3 old = GetTransform().Position();
  GetTransform().SetPosition({centre.x - shift.x, centre.y - shift.y, old.z});
  GetTransform().SetEulerAngles({0, 0, turn});
}

void GameAreaCamera::DescribeState(nlohmann::ordered_json& out) const {
  out["areaCentre"] = {areaCentre.x, areaCentre.y};
  out["areaSize"] = {areaSize.x, areaSize.y};
}

void UprightOnScreen::Straighten() {
  Scene* scene = GetScene();
  Camera* camera = scene ? Camera::Main(*scene) : nullptr;
  if (camera)
    GetTransform().SetEulerAngles({0, 0, camera->GetTransform().EulerAngles().z});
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
