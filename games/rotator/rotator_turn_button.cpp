// RotatorTurnButton: passes its step count on to the controller.
#include "games/rotator/rotator_turn_button.h"

#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/rotator/rotator_controller.h"

namespace tb {

// Hands a click to the controller as this button's step count, provided the controller is still
// alive, and each frame turns the button's enabled state into the opacity of its arrow and label.
void RotatorTurnButton::OnClick() {
  if (RotatorController* c = controller.Get(); c && c->IsAlive())
    c->OnClick(steps);
}

void RotatorTurnButton::Update() {
  const Button* b = button.Get();
  if (!b)
    return;
  const float alpha = b->interactable ? 1.0f : dimmedAlpha;
  // Only alpha is written, so the arrow keeps its own colour.
  if (Image* a = arrow.Get())
    a->color.a = alpha;
  if (Text* t = label.Get())
    t->color.a = alpha;
}

void RotatorTurnButton::DescribeState(nlohmann::ordered_json& out) const {
  out["steps"] = steps;
}

}  // namespace tb
