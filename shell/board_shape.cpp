// BoardShape: which screen shapes a board fits.
#include "shell/board_shape.h"

#include <cstring>

#include <nlohmann/json.hpp>

namespace tb {

ScreenShape ShapeOf(int width, int height) {
  return width > height ? ScreenShape::Landscape : ScreenShape::Portrait;
}

bool ShapeFits(ScreenShape needs, int width, int height) {
  // Any is met before the size is looked at; other needs must match exactly, so Landscape on a
  // 1080 by 1920 screen gives false.
  return needs == ScreenShape::Any || ShapeOf(width, height) == needs;
}

const char* ShapeName(ScreenShape shape) {
  switch (shape) {
    case ScreenShape::Portrait:
      return "portrait";
    case ScreenShape::Landscape:
      return "landscape";
    // Shares the last return with values outside the enumeration, so the result is never null and
    // ParseShapeName can hand it to strcmp.
    case ScreenShape::Any:
      break;
  }
  return "any";
}

bool ParseShapeName(const char* name, ScreenShape& out) {
  // Matching through ShapeName keeps each spelling in one place; a new shape must join this list
  // too. On a null or unknown name, out stays untouched.
  for (ScreenShape s : {ScreenShape::Any, ScreenShape::Portrait, ScreenShape::Landscape}) {
    if (name && std::strcmp(name, ShapeName(s)) == 0) {
      out = s;
      return true;
    }
  }
  return false;
}

void BoardShape::DescribeState(nlohmann::ordered_json& out) const {
  out["needs"] = ShapeName(needs);
}

}  // namespace tb
