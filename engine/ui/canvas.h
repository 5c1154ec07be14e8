// Canvas: a screen-space UI layer. Its rendering (and its buttons) switch on and off with the
// component's enabled flag; layers draw in ascending sort order.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tb {

class Canvas final : public Component {
 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  int sortOrder = 0;

  // Canvas units per screen pixel are 1 / ScaleFactor(): the 1080 x 1920 reference fits the
  // screen (the smaller ratio wins), and the canvas stretches to cover the rest, so anchored bars
  // stay at the screen's edges from 9:16 to 9:21 phones and 3:4 tablets.
  float ScaleFactor() const;
  Vec2 SizeInUnits() const;  // the whole screen in canvas units
  Vec2 ScreenSize() const;   // pixels, from the scene's input state

  // Places the canvas root so one canvas unit is ScaleFactor() pixels and its centre sits at the
  // screen's centre: children's world positions are then screen pixels. The UI layout runs it.
  void ApplyLayout();

  bool RenderingEnabled() const { return Enabled(); }
  void SetRenderingEnabled(bool on) { SetEnabled(on); }

  const char* TypeName() const override { return "Canvas"; }
  void DescribeState(nlohmann::ordered_json& out) const override;
};

}  // namespace tb
