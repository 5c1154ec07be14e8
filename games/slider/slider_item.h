// SliderItem: one block of the slider. Taken by the finger, it follows the finger's travel from
// that moment a cell at a time, along the board's free cells.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "games/slider/slider_board.h"

namespace tb {

class SliderItem : public Component {
 public:
  // Authored.
  int blockIndex = -1;       // this block's index on its layout's board
  Ref<SceneObject> EndItem;  // the main block only: the exit point
  // Shown on the main block once it has arrived, the shape cue beside its tint (optional).
  Ref<SceneObject> solvedMark;
  Color arrivedColour = Color::Hex("#8FD6A0");  // the main block's tint once it has arrived

  // Run time: whether the last drag step found its way free.
  bool canMove = false;

  // The finger takes the block at the world point `mouseWorldPos`: its travel counts from there.
  void Grab(Vec3 mouseWorldPos);
  // One drag step towards where the finger at `mouseWorldPos` asks the block to be; `distance` is
  // the cell size. Moves at most one cell; returns whether the block moved.
  bool ChangePos(Vec3 mouseWorldPos, float distance);

  const char* TypeName() const override { return "SliderItem"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  void ShowArrived();

  bool grabbed_ = false;
  Vec3 grabPoint_;    // where the finger took the block
  SliderCell taken_;  // the block's cell at that moment
};

}  // namespace tb
