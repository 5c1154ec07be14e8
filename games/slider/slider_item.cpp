// SliderItem: the drag step: nearest side, probes, the half-cell pull, one cell, arrival.
#include "games/slider/slider_item.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_2d.h"
#include "engine/world/sprite_renderer.h"
#include "games/slider/slider_controller.h"
#include "games/slider/slider_rules.h"

namespace tb {

// Turns one pointer position into at most one cell of block movement. ChangePos picks the side
// whose marker is nearest the pointer, probes half a cell outward from each of that side's ray
// origins, checks the pull, then shifts the block along the line from its centre to the marker.
// The controller calls it from every update while the block is held, so a long drag is a series of
// such steps, and it is called back for the sound and the win. RaysOf falls back to the left rays
// for any index outside the four sides.
const std::vector<Ref<SceneObject>>& SliderItem::RaysOf(int side) const {
  switch (static_cast<SliderSide>(side)) {
    case SliderSide::Top:
      return topRays;
    case SliderSide::Bot:
      return botRays;
    case SliderSide::Right:
      return rightRays;
    case SliderSide::Left:
      break;
  }
  return leftRays;
}

bool SliderItem::CheckRaycast(Vec2 origin, Vec2 dir, float distance) const {
  Scene* scene = GetScene();
  return !scene || !Physics2D::RaycastFirst(*scene, origin, dir, distance);
}

bool SliderItem::ChangePos(Vec3 mouseWorldPos, float distance) {
  canMove = false;
  // The negated test also turns away a NaN distance, and the controller gives 0 when a reference
  // point is missing.
  if (mouseSides.size() != kSliderSideCount || !(distance > 0))
    return false;  // content gives four markers and two distinct reference points
  std::array<Vec3, kSliderSideCount> markers;
  for (size_t i = 0; i < markers.size(); ++i) {
    if (!mouseSides[i])
      return false;
    markers[i] = mouseSides[i]->GetTransform().Position();
  }
  const SliderSide side = NearestSide(markers, mouseWorldPos);
  const int s = static_cast<int>(side);
  canMove = true;
  const float half = distance * 0.5f;
  // One probe that meets anything closes the whole side.
  for (const Ref<SceneObject>& ray : RaysOf(s)) {
    if (!ray)
      continue;
    if (!CheckRaycast(ray->GetTransform().Position().XY(), SliderSideDirection(side), half)) {
      canMove = false;
      return false;
    }
  }
  const Vec3 centre = GetTransform().Position();
  const Vec3 marker = markers[static_cast<size_t>(s)];
  // canMove stays true on this exit: the side is free, the pointer just does not pull hard enough
  // yet.
  if (!PullsFarEnough(centre, marker, mouseWorldPos, distance))
    return false;

  if (SliderController* controller = SliderController::LiveInstance())
    controller->MoveAudio();
  const Vec3 towards = marker - centre;
  const float length = towards.Length();
  if (!(length > 0))
    return false;  // a marker on the centre gives no direction
  // Dividing by the length makes the step one cell however far out the marker sits: with a cell of
  // 2 and a marker 1 above the centre, the block rises by 2.
  const Vec3 moved = centre + towards / length * distance;
  GetTransform().SetPosition(moved);

  if (EndItem && ReachedExit(EndItem->GetTransform().Position(), moved, distance)) {
    ShowArrived();
    if (SliderController* controller = SliderController::LiveInstance())
      controller->Win();
  }
  return true;
}

void SliderItem::ShowArrived() {
  if (SpriteRenderer* sprite = GameObject()->GetComponent<SpriteRenderer>())
    sprite->color = Color::Green();
  if (SceneObject* mark = solvedMark.Get())
    mark->SetActive(true);
}

void SliderItem::DescribeState(nlohmann::ordered_json& out) const {
  out["canMove"] = canMove;
  out["main"] = static_cast<bool>(EndItem);
}

}  // namespace tb
