// Where the road repair board and its markers sit in the 1080 x 1920 reference layout: below the
// in-game bar and the title, above the instruction.
#pragma once

#include "engine/core/math.h"
#include "games/road_repair/road_repair_rules.h"

namespace tb::road {

inline constexpr float kTilePitch = 146;  // centre to centre
inline constexpr float kTileSize = 144;   // a thin seam between tiles
inline constexpr float kMarkerSize = 90;
inline constexpr float kMarkerGap = 8;  // between a marker and the board's edge
// From the screen's centre (y up).
inline constexpr float kBoardCentreY = -70;
inline constexpr float kEndMarkerY =
    kBoardCentreY + kRows * kTilePitch / 2 + kMarkerGap + kMarkerSize / 2;
inline constexpr float kStartMarkerY =
    kBoardCentreY - kRows * kTilePitch / 2 - kMarkerGap - kMarkerSize / 2;
// The board with its markers, framed as a whole: centred on the board, the markers' full height
// above and below it.
inline constexpr Vec2 kFramedSize{kColumns * kTilePitch,
                                  kRows* kTilePitch + 2 * (kMarkerGap + kMarkerSize)};

// A tile's centre in the board's rectangle (origin at its centre).
inline Vec2 TileCentre(int tile) {
  const int row = tile / kColumns, column = tile % kColumns;
  return {(column - (kColumns - 1) / 2.0f) * kTilePitch, ((kRows - 1) / 2.0f - row) * kTilePitch};
}
// The horizontal anchored position of a marker standing over `column`.
inline float ColumnX(int column) {
  return (column - (kColumns - 1) / 2.0f) * kTilePitch;
}

}  // namespace tb::road
