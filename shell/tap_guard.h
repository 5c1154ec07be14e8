// TapGuard: the button of a one-time screen ignores taps for the screen's first half second, so
// a quick second tap on the button that opened it cannot use the screen up unseen.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tb {

class Button;
class Canvas;

// Sits on the screen's layer object. Armed when the object is shown (activated) with its layer
// rendering, and when the layer's rendering is switched on through ShowLayer.
class TapGuard : public Component {
 public:
  static constexpr double kSeconds = 0.5;  // real time, like the win reveal's steps
  Ref<Button> Clickable;

  void OnEnable() override;
  // Clickable stops reacting now and again kSeconds from now; arming again starts over.
  void Arm();
  bool Guarding() const;

  // Switches a layer's rendering; switched on, it arms the layer's TapGuard if it has one.
  static void ShowLayer(Canvas* layer, bool on);

  const char* TypeName() const override { return "TapGuard"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  Routine Release();
  RoutineHandle release_;
};

}  // namespace tb
