// BoardShape: the screen shape a board needs. A game, or its board's layout, that cannot be laid
// out for one shape carries it on its object; while the screen has the other shape the app asks
// the player to turn the phone (TurnPhone) and the run waits.
#pragma once

#include "engine/core/component.h"

namespace tb {

enum class ScreenShape { Any, Portrait, Landscape };

// A screen as wide as tall counts as portrait.
ScreenShape ShapeOf(int width, int height);
bool ShapeFits(ScreenShape needs, int width, int height);
const char* ShapeName(ScreenShape shape);  // "any", "portrait", "landscape"
// The shape a name gives; false for any other word.
bool ParseShapeName(const char* name, ScreenShape& out);

class BoardShape final : public Component {
 public:
  ScreenShape needs = ScreenShape::Any;

  const char* TypeName() const override { return "BoardShape"; }
  void DescribeState(nlohmann::ordered_json& out) const override;
};

}  // namespace tb
