// Where a rendered text block goes inside its rectangle, in SDL's top-left pixel coordinates.
#pragma once

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace tb {

struct TextPlacement {
  float x = 0, y = 0, w = 0, h = 0;  // destination, top-left origin, y down
  float pivotX = 0, pivotY = 0;      // the rectangle's centre relative to (x, y): the turn point
};

// rectMin/rectSize are in our screen pixels (origin bottom left); screenHeight flips y.
TextPlacement PlaceText(Vec2 rectMin, Vec2 rectSize, int textWidth, int textHeight, TextAlign align,
                        int screenHeight);

}  // namespace tb
