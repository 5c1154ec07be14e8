// Text: a line or paragraph of text in a UI rectangle (DejaVu Sans; bold for titles).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace tb {

class Text final : public Component {
 public:
  std::string text;
  float fontSize = 36;  // canvas units
  bool bold = false;
  Color color = Color::Hex("#F2F4F8");
  TextAlign alignment = TextAlign::Center;
  bool raycastTarget = false;

  const char* TypeName() const override { return "Text"; }
  void DescribeState(nlohmann::ordered_json& out) const override;
};

}  // namespace tb
