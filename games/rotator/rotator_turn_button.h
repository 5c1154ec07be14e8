// RotatorTurnButton: a turn button's relay. Its Button's click calls OnClick, which turns the
// wheel by the button's own step count.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tb {

class RotatorController;

class RotatorTurnButton : public Component {
 public:
  int steps = 1;  // authored; positive turns the wheel by the set-up's degree, negative back
  Ref<RotatorController> controller;

  void OnClick();

  const char* TypeName() const override { return "RotatorTurnButton"; }
  void DescribeState(nlohmann::ordered_json& out) const override;
};

}  // namespace tb
