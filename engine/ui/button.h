// Button: a click is a press and a release on the same button while it is interactable and
// enabled. Its target image shows a pressed and a disabled look.
#pragma once

#include "engine/core/callbacks.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tb {

class Image;

class Button final : public Component {
 public:
  Callbacks<> onClick;
  bool interactable = true;
  Ref<Image> targetGraphic;  // defaults to the Image on the same object at Awake
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.55f, 0.55f, 0.55f, 0.6f};

  void Awake() override;
  void OnDisable() override;  // a press in progress is dropped
  bool IsPressed() const { return pressed_; }
  // Called by the UI event system.
  void OnPointerDown();
  void OnPointerUp(bool releasedOverMe);
  // Tint multiplier for the target graphic in its current state.
  Color CurrentTint() const;

  const char* TypeName() const override { return "Button"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  bool pressed_ = false;
};

}  // namespace tb
