/*
 * Switches the wheel board between three ready-made arrangements as the screen changes. Each pass
 * of Apply picks one through Suited, restates through StateTheNeed whether the phone should be
 * held upright, and goes on only if the pick changed or it is forced. The camera is then framed,
 * and the plate, tray, places and gears are moved to the new spots. The gear the controller has as
 * CurrentWheel is left where it is.
 */
#include "content/wheel/wheel_framing.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "content/kit/game_area_camera.h"
#include "content/kit/shape_layout.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/world/sprite_renderer.h"
#include "games/wheel/wheel.h"
#include "games/wheel/wheel_controller.h"
#include "shell/board_shape.h"

namespace tb {

namespace {

void MoveTo(SceneObject& o, Vec2 at) {
  const Vec3 old = o.GetTransform().Position();
  o.GetTransform().SetPosition({at.x, at.y, old.z});
}

constexpr float kThumbPixels = 44;  // the least a gear a finger drags may be across

// Pixels a world unit gets when `frame` is shown in `band`.
float ScaleIn(const GameAreaCamera::Band& band, Vec2 frame) {
  // The smaller ratio lets the whole frame fit: a 5 by 4 frame in a 400 by 269 band gets min(80,
  // 67.25) = 67.25.
  return std::min(band.width / frame.x, band.height / frame.y);
}

}  // namespace

const WheelLayout::Shown& WheelFraming::ShownFor(int way) const {
  return way == 2 ? landscapeLong : (way == 1 ? landscape : portrait);
}

int WheelFraming::Suited() const {
  if (!kit::LaysOutLandscape(*GameObject()))
    return 0;
  const GameAreaCamera* f = framing.Get();
  // An unfilled long arrangement has zero width, which ScaleIn would divide by.
  if (!f || landscapeLong.frameSize.x <= 0)
    return 1;
  // The same gears either way, so the larger scale shows the smallest of them larger.
  const GameAreaCamera::Band band = f->FreeBand();
  if (band.width <= 0 || band.height <= 0)
    return 1;
  // The long framing must win by over one percent, so near ties settle on 1: against 60, a scale
  // of 60.5 loses and 61 wins.
  return ScaleIn(band, landscapeLong.frameSize) > 1.01f * ScaleIn(band, landscape.frameSize) ? 2
                                                                                             : 1;
}

void WheelFraming::StateTheNeed(const WheelLayout::Shown& now, bool landscape) {
  BoardShape* need = shape.Get();
  const GameAreaCamera* f = framing.Get();
  if (!need || !f)
    return;
  bool tooSmall = false;
  if (landscape) {
    const GameAreaCamera::Band band = f->FreeBand();
    // Half a pixel of slack: a gear 1.2 units across at scale 36 gives 43.7 and is too small, at
    // 36.3 it gives 44.06 and passes.
    tooSmall = band.width > 0 && band.height > 0 &&
               ScaleIn(band, now.frameSize) * smallestGear + 0.5f < kThumbPixels;
  }
  need->needs = tooSmall ? ScreenShape::Portrait : ScreenShape::Any;
}

void WheelFraming::Apply(bool force) {
  const int shape = Suited();
  StateTheNeed(ShownFor(shape), shape >= 1);  // the screen's size may change within a shape
  if (shape == applied_ && !force)
    return;
  // Taken before applied_ is overwritten, since the old spots tell below which loose gears were
  // still waiting; null on the first pass.
  const WheelLayout::Shown* before = applied_ < 0 ? nullptr : &ShownFor(applied_);
  applied_ = shape;
  const WheelLayout::Shown& now = ShownFor(shape);

  if (GameAreaCamera* f = framing.Get()) {
    f->areaCentre = now.frameCentre;
    f->areaSize = now.frameSize;
    f->Frame();
  }
  if (SpriteRenderer* p = plate.Get()) {
    p->size = now.plateSize;
    MoveTo(*p->GameObject(), now.plateCentre);
  }
  if (SpriteRenderer* t = tray.Get()) {
    t->size = now.traySize;
    MoveTo(*t->GameObject(), now.trayCentre);
  }
  WheelController* c = controller.Get();
  const Vec2 inside{now.frameSize.x - 2 * keepInsideMargin, now.frameSize.y - 2 * keepInsideMargin};
  if (c) {
    c->keepInsideCentre = now.frameCentre;
    c->keepInsideSize = inside;
    for (size_t p = 0; p < c->PlaceColliders.size() && p < now.places.size(); ++p) {
      Collider2D* drop = c->PlaceColliders[p].Get();
      if (SceneObject* place = drop ? drop->GameObject() : nullptr)
        MoveTo(*place, now.places[p]);
      // A gear on a place travels with it, so the loop over the gears skips placed ones.
      if (p < c->placeStatus.size())
        if (SceneObject* on = c->placeStatus[p].Get())
          if (c->CurrentWheel.Get() != on)
            MoveTo(*on, now.places[p]);
    }
  }
  for (size_t i = 0; i < wheels.size() && i < loose.size() && i < now.at.size(); ++i) {
    SceneObject* o = wheels[i].Get();
    const Wheel* gear = o ? o->GetComponent<Wheel>() : nullptr;
    if (!gear || (c && c->CurrentWheel.Get() == o))
      continue;
    if (!loose[i]) {
      MoveTo(*o, now.at[i]);
      continue;
    }
    if (gear->Placed)
      continue;  // moved with its place
    const Vec3 at = o->GetTransform().Position();
    // Waiting means within 0.01 units of its old spot; with no earlier arrangement every unplaced
    // loose gear counts as waiting.
    const bool waiting =
        !before || i >= before->at.size() || (at.XY() - before->at[i]).Length() < 0.01f;
    if (waiting) {
      MoveTo(*o, now.at[i]);
    } else {  // let go by the player: it stays, inside the new frame
      // With a frame 6 wide, centred on 0, and a margin of 0.6, half.x is 2.4, so a gear at x = 3
      // is pulled to 2.4.
      const Vec2 half = inside * 0.5f;
      MoveTo(*o, {std::clamp(at.x, now.frameCentre.x - half.x, now.frameCentre.x + half.x),
                  std::clamp(at.y, now.frameCentre.y - half.y, now.frameCentre.y + half.y)});
    }
  }
}

void WheelFraming::DescribeState(nlohmann::ordered_json& out) const {
  out["landscape"] = applied_ >= 1;
  // Before the first Apply this reports the portrait arrangement, as -1 is no valid choice.
  out["turned"] = ShownFor(applied_ < 0 ? 0 : applied_).turned;
}

}  // namespace tb
