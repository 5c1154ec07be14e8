// RotatorStatus: the line above the wheel that counts the lit lamps, and says so once all are.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tb {

class RotatorController;
class Text;

class RotatorStatus : public Component {
 public:
  Ref<RotatorController> controller;
  Ref<Text> message;
  Color playingColor = Color::White();
  Color wonColor = Color::Green();
  std::string wonKey = "rotator.won";  // string table key of the message once won

  void Update() override;
  // "3 of 6 lamps lit" in the current language.
  static std::string CountText(int lit, int total);

  const char* TypeName() const override { return "RotatorStatus"; }
};

}  // namespace tb
