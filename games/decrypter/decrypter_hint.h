// The decrypter's hint: a piece to tap on a fewest-taps way to the win from the pieces' angles as
// they stand, and the component that reads them.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "games/common/hint_source.h"
#include "games/decrypter/decrypter_solver.h"

namespace tb {

class DecrypterController;
class DecrypterItem;

namespace decrypter {
// what = {piece}: a piece out of place, or (every piece in place but no turn has ended the game)
// the piece that comes back into place in the fewest taps. Stuck when some piece never fits.
HintAnswer NextTap(const DecrypterBoardModel& board, const std::vector<float>& degrees);
}  // namespace decrypter

class DecrypterHint : public HintSource {
 public:
  // Authored, per layout in the controller's order: its model and its pieces in model order.
  Ref<DecrypterController> controller;
  std::vector<DecrypterBoardModel> boards;
  std::vector<std::vector<Ref<DecrypterItem>>> pieces;

  HintWork PrepareHint() override;
  std::string MoveKey() const override;
  HintPicture Picture(const HintAnswer& answer) const override;
  const char* TypeName() const override { return "DecrypterHint"; }

 private:
  bool Read(std::vector<float>& degrees, bool& turning) const;
};

}  // namespace tb
