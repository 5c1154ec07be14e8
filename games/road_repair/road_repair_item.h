// RoadRepairItem: one road tile. A tap turns it a quarter counter-clockwise with a shrink-and-grow
// animation; its open sides change when the turn ends, and the road is traced again.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tb {

class RectTransform;

class RoadRepairItem : public Component {
 public:
  // Run time.
  RectTransform* rectTransform = nullptr;  // the tile's own rectangle (lives with the tile)
  int side1 = 0;                           // first open side (0 up, 1 left, 2 down, 3 right)
  int side2 = 0;                           // second open side
  // The neighbouring tile on each side; empty where the board ends. Filled at setup.
  std::array<Ref<SceneObject>, 4> neightbours;
  bool isActive = false;  // on the road traced from the start
  // Corner brackets over the tile, shown exactly while it is on the road, so the road reads
  // without its green. Optional.
  Ref<SceneObject> roadMark;

  // Set-up by the controller once the tile's kind is set: hooks the tap, turns the tile to a
  // random quarter and turns its open sides with it.
  void Init();
  void OnClick();
  // Follows the road from this tile on; `from` is the side the road left the previous tile
  // through (0 for the start tile, entered from below).
  void CheckNextObj(int from);
  // A quarter turn counter-clockwise of both open sides.
  void ChangeDir();
  // On the road: green and bracketed; off it: white and plain. Sets isActive to match.
  void ShowOnRoad(bool on);
  bool IsTurning() const { return turning_; }

  const char* TypeName() const override { return "RoadRepairItem"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  // Waits for the turn animation, then turns the sides and traces the road. Started after the
  // animation, so it runs in the very frame the animation ends.
  Routine EndTurn(RoutineHandle animation);
  void SetButtonOn(bool on);
  bool turning_ = false;
};

}  // namespace tb
