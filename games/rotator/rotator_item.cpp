// RotatorItem: the flip, with or without its sound.
#include "games/rotator/rotator_item.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "games/rotator/rotator_controller.h"

namespace tb {

// Flips an item's on flag and shows or hides its on image to match; SetVisibility must flip before
// it picks the sound, because the choice goes by the new flag.
void RotatorItem::Flip() {
  isOn = !isOn;
  if (SceneObject* image = visibleImage.Get())
    image->SetActive(isOn);
}

void RotatorItem::StartVisibility() {
  Flip();
}

void RotatorItem::SetVisibility() {
  Flip();
  RotatorController* controller = RotatorController::Instance();
  if (!controller)
    return;
  if (isOn)
    controller->PlayOnAudio();
  else
    controller->PlayOffAudio();
}

void RotatorItem::DescribeState(nlohmann::ordered_json& out) const {
  out["isOn"] = isOn;
}

}  // namespace tb
