// DecrypterItem: one piece's tap target. Its children are the piece's direction marks; a tap
// turns the parent piece 60 degrees counter-clockwise with a shrink-and-grow, then asks the
// controller to check the puzzle.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tb {

class Button;
class RectTransform;

class DecrypterItem : public Component {
 public:
  // Authored: what this piece must point at when solved (other pieces' items or fixed marks).
  std::vector<Ref<SceneObject>> neightbours;
  // Authored shape cue beside the green tint: shown once the puzzle is solved. It lives outside
  // the item (every child of the item is a direction mark) and does not turn with the piece.
  Ref<SceneObject> solvedMark;

  // Run time.
  RectTransform* rectTransform = nullptr;    // the parent piece's rectangle: what turns and scales
  std::vector<Ref<SceneObject>> directions;  // every child of the item, in child order

  // The piece points at every neighbour (world positions, so its current turn counts).
  bool IsDone() const;
  // The button's listener: the turn sound and the turn.
  void OnClick();
  bool Turning() const { return turning_; }

  void Awake() override;      // collects the direction marks
  void OnEnable() override;   // listens, registers and turns the piece away from its angle
  void OnDisable() override;  // stops listening
  const char* TypeName() const override { return "DecrypterItem"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  Routine ClickTurn();
  void SetButtonOn(bool on);
  bool turning_ = false;
};

}  // namespace tb
