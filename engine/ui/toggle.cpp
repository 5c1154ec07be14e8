// Toggle: on-state with a check-mark object and a value-changed list that hears real changes.
#include "engine/ui/toggle.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"

namespace tb {

void Toggle::Awake() {
  ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_)
    return;
  isOn_ = on;
  ShowGraphic();
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::OnClick() {
  if (interactable && IsActiveAndEnabled())
    SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
  if (SceneObject* g = graphic.Get(); g && g->IsAlive())
    g->SetActive(isOn_);
}

void Toggle::DescribeState(nlohmann::ordered_json& out) const {
  out["isOn"] = isOn_;
  out["interactable"] = interactable;
  out["enabled"] = Enabled();
}

}  // namespace tb
