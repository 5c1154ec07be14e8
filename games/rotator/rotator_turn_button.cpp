// RotatorTurnButton: passes its step count on to the controller.
#include "games/rotator/rotator_turn_button.h"

#include <nlohmann/json.hpp>

#include "games/rotator/rotator_controller.h"

namespace tb {

void RotatorTurnButton::OnClick() {
  if (RotatorController* c = controller.Get(); c && c->IsAlive())
    c->OnClick(steps);
}

void RotatorTurnButton::DescribeState(nlohmann::ordered_json& out) const {
  out["steps"] = steps;
}

}  // namespace tb
