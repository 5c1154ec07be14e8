// Road repair's hint: a tile to tap on the road that needs the fewest taps from the board as it
// stands, and the component that reads the tiles.
#pragma once

#include "engine/core/ref.h"
#include "games/common/hint_source.h"
#include "games/road_repair/road_repair_solver.h"

namespace tb {

class RoadRepairController;

namespace road {
// what = {tile}: the first tile along the cheapest road that still needs a tap; Solved when
// that road needs none; Stuck when no road can be laid.
HintAnswer NextTap(const StartBoard& board, int startTile, int endTile);
// The kind and quarter turns of a tile with these open sides.
StartTile TileOf(OpenSides sides);
}  // namespace road

class RoadRepairHint : public HintSource {
 public:
  Ref<RoadRepairController> controller;  // authored

  HintWork PrepareHint() override;
  std::string MoveKey() const override;
  HintPicture Picture(const HintAnswer& answer) const override;
  const char* TypeName() const override { return "RoadRepairHint"; }

 private:
  bool Read(road::StartBoard& board, bool& turning) const;
};

}  // namespace tb
