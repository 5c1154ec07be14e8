// RotatorTurnButton: a turn button's relay. Its Button's click calls OnClick, which turns the
// wheel by the button's own step count. The button's arrow and number dim with it while it takes
// no taps.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tb {

class Button;
class Image;
class RotatorController;
class Text;

class RotatorTurnButton : public Component {
 public:
  int steps = 1;  // authored; positive turns the wheel by the set-up's degree, negative back
  Ref<RotatorController> controller;
  Ref<Button> button;
  Ref<Image> arrow;
  Ref<Text> label;
  float dimmedAlpha = 0.4f;

  void OnClick();
  void Update() override;

  const char* TypeName() const override { return "RotatorTurnButton"; }
  void DescribeState(nlohmann::ordered_json& out) const override;
};

}  // namespace tb
