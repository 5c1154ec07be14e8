// Canvas: a screen-space UI layer. Its rendering (and its buttons) switch on and off with the
// component's enabled flag; layers draw in ascending sort order.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tb {

class Canvas final : public Component {
 public:
  // The portrait reference; a canvas that follows the screen's shape turns it to 1920 x 1080 on a
  // screen wider than tall.
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  int sortOrder = 0;
  // Off: the portrait reference on every screen (a landscape screen shows a portrait column).
  // On: a layout built for the screen's shape, landscape when it is wider than tall.
  bool followsShape = false;

  // The reference a canvas uses on a screen, and its scale there (the smaller ratio wins).
  static bool IsLandscapeScreen(Vec2 screen) { return screen.x > screen.y; }
  static Vec2 ReferenceFor(Vec2 screen, bool followsShape);
  static float ScaleFor(Vec2 screen, bool followsShape);

  // Canvas units per screen pixel are 1 / ScaleFactor(): the reference fits the screen, and the
  // canvas stretches to cover the rest, so anchored bars stay at the screen's edges from 9:16 to
  // 9:21 phones and 3:4 tablets.
  float ScaleFactor() const;
  Vec2 SizeInUnits() const;  // the whole screen in canvas units
  Vec2 ScreenSize() const;   // pixels, from the scene's input state
  // True while this canvas lays out for a screen wider than tall.
  bool Landscape() const { return followsShape && IsLandscapeScreen(ScreenSize()); }

  // Places the canvas root so one canvas unit is ScaleFactor() pixels and its centre sits at the
  // screen's centre: children's world positions are then screen pixels. The UI layout runs it.
  void ApplyLayout();

  bool RenderingEnabled() const { return Enabled(); }
  void SetRenderingEnabled(bool on) { SetEnabled(on); }

  const char* TypeName() const override { return "Canvas"; }
  void DescribeState(nlohmann::ordered_json& out) const override;
};

}  // namespace tb
