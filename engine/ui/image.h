// Image: a sprite drawn in a UI rectangle, tinted by its colour (which multiplies the sprite),
// optionally partly filled.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tb {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image final : public Component {
 public:
  std::string sprite;  // asset id: assets/sprites/<sprite>.svg; empty draws a flat colour
  Color color = Color::White();
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;  // [0, 1]
  bool fillClockwise = true;
  int fillOrigin = 0;  // radial: 0 bottom, 1 right, 2 top, 3 left; linear: 0 from left/bottom
  bool raycastTarget = true;
  bool preserveAspect = false;
  // Width over height to draw the sprite at, as large as fits and centred in the rectangle, which
  // still takes the taps whole (a slim piece with a wide touch area); 0 fills the rectangle.
  float drawAspect = 0;
  // Nine-slice drawing for stretched panels: the sprite's outer `sliceUv` fraction (x of its
  // width, y of its height) keeps its shape and is drawn `sliceBorder` canvas units wide; only the
  // middle stretches, so rounded corners stay round at any size.
  bool sliced = false;
  float sliceBorder = 24;
  Vec2 sliceUv{0.125f, 0.125f};

  const char* TypeName() const override { return "Image"; }
  void DescribeState(nlohmann::ordered_json& out) const override;
};

}  // namespace tb
