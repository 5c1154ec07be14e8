// Text block placement by alignment.
#include "engine/render/text_layout.h"

namespace tb {

// Turns the alignment into a column and a row index, flips the rectangle's top edge to y down,
// then shifts the text by half the free space per index step.
TextPlacement PlaceText(Vec2 rectMin, Vec2 rectSize, int textWidth, int textHeight, TextAlign align,
                        int screenHeight) {
  // Columns: 0 left, 1 centre, 2 right. Rows: 0 top, 1 middle, 2 bottom.
  int col = 1, row = 1;
  switch (align) {
    case TextAlign::TopLeft:
      col = 0, row = 0;
      break;
    case TextAlign::Top:
      col = 1, row = 0;
      break;
    case TextAlign::TopRight:
      col = 2, row = 0;
      break;
    case TextAlign::Left:
      col = 0, row = 1;
      break;
    case TextAlign::Center:
      col = 1, row = 1;
      break;
    case TextAlign::Right:
      col = 2, row = 1;
      break;
    case TextAlign::BottomLeft:
      col = 0, row = 2;
      break;
    case TextAlign::Bottom:
      col = 1, row = 2;
      break;
    case TextAlign::BottomRight:
      col = 2, row = 2;
      break;
  }
  float w = static_cast<float>(textWidth), h = static_cast<float>(textHeight);
  float rectTop = static_cast<float>(screenHeight) - (rectMin.y + rectSize.y);  // y down
  TextPlacement p;
  p.w = w;
  p.h = h;
  // Text wider than the rectangle makes the free space negative, so centred text overhangs both
  // sides equally. Width 200 with text 80 gives offsets 0, 60 and 120.
  p.x = rectMin.x + (rectSize.x - w) * 0.5f * static_cast<float>(col);
  p.y = rectTop + (rectSize.y - h) * 0.5f * static_cast<float>(row);
  // Measured from the text's corner, so it can fall outside the text: right-aligned in that
  // example, it is 100 - 120 = -20.
  p.pivotX = rectMin.x + rectSize.x * 0.5f - p.x;
  p.pivotY = rectTop + rectSize.y * 0.5f - p.y;
  return p;
}

}  // namespace tb
