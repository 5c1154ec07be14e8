// SpriteRenderer: a sprite drawn in the 2D world, centred on its object and following the
// object's position, z rotation and scale. Lower sortingOrder is drawn first (further back);
// equal orders keep hierarchy order.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tb {

class SpriteRenderer final : public Component {
 public:
  std::string sprite;            // asset id: assets/sprites/<sprite>.svg; empty draws a flat colour
  Color color = Color::White();  // multiplies the sprite
  int sortingOrder = 0;
  Vec2 size{1, 1};  // world units before the object's scale
  bool flipX = false, flipY = false;

  const char* TypeName() const override { return "SpriteRenderer"; }
  void DescribeState(nlohmann::ordered_json& out) const override;
};

}  // namespace tb
