// The slider's four directions.
#include "games/slider/slider_rules.h"

namespace tb {

// Maps each side to its grid step, its name and its opposite, with a fallback after every switch
// for values outside the enum.
Vec2 SliderSideDirection(SliderSide side) {
  switch (side) {
    case SliderSide::Top:
      return {0, 1};
    case SliderSide::Bot:
      return {0, -1};
    case SliderSide::Right:
      return {1, 0};
    case SliderSide::Left:
      return {-1, 0};
  }
  // A zero step leaves a position unchanged when added to it.
  return {0, 0};
}

const char* SliderSideName(SliderSide side) {
  switch (side) {
    case SliderSide::Top:
      return "Top";
    case SliderSide::Bot:
      return "Bot";
    case SliderSide::Right:
      return "Right";
    case SliderSide::Left:
      return "Left";
  }
  return "?";
}

SliderSide OppositeSide(SliderSide side) {
  switch (side) {
    case SliderSide::Top:
      return SliderSide::Bot;
    case SliderSide::Bot:
      return SliderSide::Top;
    case SliderSide::Right:
      return SliderSide::Left;
    case SliderSide::Left:
      // Left leaves the switch and takes the final return, Right, which also serves as the
      // fallback.
      break;
  }
  return SliderSide::Right;
}

}  // namespace tb
