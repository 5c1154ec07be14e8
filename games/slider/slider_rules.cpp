// The slider's drag rules.
#include "games/slider/slider_rules.h"

namespace tb {

// Holds the geometry of a drag step as functions without state. NearestSide picks the side,
// SliderSideDirection gives the direction in which to probe it, PullsFarEnough decides whether the
// block moves, and ReachedExit tests where it ended up. The distances ignore z, so the depth of a
// marker or of the pointer changes no result.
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
      break;
  }
  return SliderSide::Right;
}

float PlaneDistance(Vec3 a, Vec3 b) {
  return (a.XY() - b.XY()).Length();
}

SliderSide NearestSide(const std::array<Vec3, kSliderSideCount>& markers, Vec3 pointer) {
  float best = 100000;  // world units: every marker is nearer than this
  // Top is also the answer when no marker lies under the starting limit.
  int chosen = 0;
  for (int i = 0; i < kSliderSideCount; ++i) {
    const float d = PlaneDistance(markers[static_cast<size_t>(i)], pointer);
    if (d < best) {
      best = d;
      chosen = i;
    }
  }
  return static_cast<SliderSide>(chosen);
}

bool PullsFarEnough(Vec3 blockCentre, Vec3 marker, Vec3 pointer, float cellSize) {
  const float a = PlaneDistance(blockCentre, marker);
  const float b = PlaneDistance(blockCentre, pointer);
  // With a cell of 1 and a marker 0.5 from the centre, a pointer 1.0 away moves the block, while
  // at 0.9 the excess is 0.4 and it stays.
  return !(b - a < cellSize * 0.5f);
}

bool ReachedExit(Vec3 exitPoint, Vec3 blockCentre, float cellSize) {
  return PlaneDistance(exitPoint, blockCentre) < cellSize * 0.5f;
}

}  // namespace tb
