// The stacking game's hint: the piece to drag and the slot it goes to on a fewest-drags way to a
// won tree from the slots as they stand, and the component that reads them.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "games/boolean/boolean_rules.h"
#include "games/common/hint_source.h"

namespace tb {

class Boolean;
class BooleanPlacement;

namespace boolean {
// what = {row, slot}: the piece dealt `row` and the slot it goes to. Solved when the tree is won.
HintAnswer NextDrag(const Board& board);
}  // namespace boolean

class BooleanHint : public HintSource {
 public:
  // Authored: the game and its six slots in tree order (0 and 1 under the target...).
  Ref<Boolean> game;
  std::vector<Ref<BooleanPlacement>> slots;

  HintWork PrepareHint() override;
  std::string MoveKey() const override;
  HintPicture Picture(const HintAnswer& answer) const override;
  const char* TypeName() const override { return "BooleanHint"; }

 private:
  bool Read(boolean::Board& board) const;
  const SceneObject* PieceOfRow(int row) const;
};

}  // namespace tb
