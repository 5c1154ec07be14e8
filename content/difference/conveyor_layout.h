// Where a conveyor row's copies and markers go, along the row's own x axis with 0 at the row's
// centre. The row is made long enough that copies re-enter and leave off screen on the widest
// screen the layout serves, so a row never shows a gap where a copy should be.
#pragma once

#include <vector>

namespace tb {

// The widest screen in canvas units: a 3:4 tablet (phones are 1080).
inline constexpr float kConveyorCoverWidth = 1440;

struct ConveyorLayout {
  int copies = 0;
  float loop = 0;            // copies x spacing: how far a copy travels before it wraps
  std::vector<float> copyX;  // the copies' first positions, evenly spread over the loop
  float startX = 0;          // where a wrapped copy re-enters
  float endX = 0;            // the row's far end
  float respawnX = 0;        // copies wrap half way from here to endX
  float WrapX() const { return (endX + respawnX) / 2; }
};

// `speed` gives only the direction: the start is on the side the copies come from.
ConveyorLayout LayOutConveyor(float pictureSize, float spacing, float speed);

}  // namespace tb
