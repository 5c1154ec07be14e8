// A text draw command as the UI emits one, for tests that build draw lists by hand: bold, in the
// UI's light text colour, centred and upright unless the caller changes it.
#pragma once

#include <string>

#include "engine/render/draw_list.h"

namespace tb::test {

inline DrawCommand& AddText(DrawList& list, const std::string& text, Vec2 min, Vec2 size,
                            float px) {
  DrawCommand& c = list.commands.emplace_back();
  c.kind = DrawCommand::Kind::Text;
  c.text = text;
  c.fontPixels = px;
  c.bold = true;
  c.color = Color::Hex("#F2F4F8");
  c.rectMin = min;
  c.rectSize = size;
  return c;
}

}  // namespace tb::test
