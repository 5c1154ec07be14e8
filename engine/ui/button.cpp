// Button: press and release on the same button make a click; its tint follows its state.
#include "engine/ui/button.h"

#include <nlohmann/json.hpp>

#include "engine/ui/image.h"
#include "engine/ui/ui_tree.h"

namespace tb {

void Button::Awake() {
  if (!targetGraphic.Get())
    targetGraphic = GetComponent<Image>();
}

void Button::OnDisable() {
  pressed_ = false;
}

void Button::OnPointerDown() {
  pressed_ = interactable && IsActiveAndEnabled();
}

void Button::OnPointerUp(bool releasedOverMe) {
  bool click = pressed_ && releasedOverMe && interactable && IsActiveAndEnabled();
  pressed_ = false;
  if (click)
    onClick.Invoke();
}

Color Button::CurrentTint() const {
  if (!interactable || !Enabled())
    return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Button::DescribeState(nlohmann::ordered_json& out) const {
  out["interactable"] = interactable;
  out["enabled"] = Enabled();
  out["pressed"] = pressed_;
  out["tint"] = ui_detail::ToJson(CurrentTint());  // how its image looks now
}

}  // namespace tb
