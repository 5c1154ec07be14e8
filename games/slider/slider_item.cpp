// SliderItem: the drag step on the board's grid, one cell, arrival.
#include "games/slider/slider_item.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/world/sprite_renderer.h"
#include "games/slider/slider_controller.h"
#include "games/slider/slider_drag.h"

namespace tb {

// Lets a finger drag a block over the grid. Grab stores the finger's point and the block's cell,
// and every ChangePos measures the whole travel from that pair, so repeated calls of one cell each
// catch up with a long drag. A step changes both the transform and the controller's shared
// positions, which the win test then reads.
void SliderItem::Grab(Vec3 mouseWorldPos) {
  const SliderController* controller = SliderController::Instance();
  grabbed_ = controller && blockIndex >= 0 &&
             static_cast<size_t>(blockIndex) < controller->positions.size();
  if (!grabbed_)
    return;  // a block the shown board does not hold never moves
  grabPoint_ = mouseWorldPos;
  taken_ = controller->positions[static_cast<size_t>(blockIndex)];
}

bool SliderItem::ChangePos(Vec3 mouseWorldPos, float distance) {
  canMove = false;
  SliderController* controller = SliderController::Instance();
  const SliderBoard* board = controller ? controller->ShownBoard() : nullptr;
  // Written as a negated test so that a NaN cell size is refused along with zero and negative
  // ones.
  if (!grabbed_ || !board || !(distance > 0) ||
      static_cast<size_t>(blockIndex) >= controller->positions.size())
    return false;
  SliderPositions& at = controller->positions;
  const SliderCell wanted = SliderWantedCell(taken_, (mouseWorldPos - grabPoint_).XY(), distance);
  const std::optional<SliderSide> step = SliderDragStep(*board, at, blockIndex, wanted);
  // A block already on the wanted cell counts as free too, although the call then returns false.
  canMove = step.has_value() || wanted == at[static_cast<size_t>(blockIndex)];
  if (!step)
    return false;

  controller->MoveAudio();
  const Vec2 d = SliderSideDirection(*step) * distance;
  GetTransform().SetPosition(GetTransform().Position() + Vec3{d.x, d.y, 0});
  // The stored cell must follow the transform, or later steps and the win test would use the old
  // place.
  at[static_cast<size_t>(blockIndex)] = SliderStepped(at[static_cast<size_t>(blockIndex)], *step);

  if (EndItem && blockIndex == board->mainBlock && SliderSolved(*board, at)) {
    ShowArrived();
    controller->Win();
  }
  return true;
}

void SliderItem::ShowArrived() {
  if (SpriteRenderer* sprite = GameObject()->GetComponent<SpriteRenderer>())
    sprite->color = arrivedColour;
  if (SceneObject* mark = solvedMark.Get())
    mark->SetActive(true);
}

void SliderItem::DescribeState(nlohmann::ordered_json& out) const {
  out["canMove"] = canMove;
  out["main"] = static_cast<bool>(EndItem);
  out["blockIndex"] = blockIndex;
}

}  // namespace tb
