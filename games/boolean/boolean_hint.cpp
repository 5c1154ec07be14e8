// The stacking game's hint from the same nearest-win search the level checker counts with.
#include "games/boolean/boolean_hint.h"

#include "engine/core/scene_object.h"
#include "games/boolean/boolean_game.h"
#include "games/boolean/boolean_holder.h"
#include "games/boolean/boolean_placement.h"

namespace tb {

// Turns the slots as they lie into one suggested drag and a picture of it. PrepareHint copies the
// board through Read and hands the search a closure over that copy alone. NextDrag's answer, {row,
// slot}, is later read by Picture, which finds the piece again by its dealt row. MoveKey writes
// the same board as text, so the key changes as soon as the slots do.
HintAnswer boolean::NextDrag(const Board& board) {
  HintAnswer answer;
  const NearestWin win = SolveBoard(board);
  if (!win.first) {
    answer.kind = HintAnswer::Kind::Solved;
    return answer;
  }
  answer.kind = HintAnswer::Kind::Step;
  answer.what = {win.first->row, win.first->slot};
  return answer;
}

bool BooleanHint::Read(boolean::Board& board) const {
  if (!game.Get() || slots.size() != static_cast<size_t>(boolean::kSlots))
    return false;
  for (size_t s = 0; s < slots.size(); ++s) {
    const BooleanPlacement* slot = slots[s].Get();
    if (!slot)
      return false;
    const SceneObject* piece = slot->CurrentObject.Get();
    const BooleanHolder* holder = piece ? piece->GetComponent<BooleanHolder>() : nullptr;
    // An empty slot reads as -1; s is also the tree position, so slots must be listed in tree
    // order.
    board[s] = holder ? holder->index : -1;
  }
  return true;
}

const SceneObject* BooleanHint::PieceOfRow(int row) const {
  if (!game.Get())
    return nullptr;
  for (const Ref<SceneObject>& piece : game->Items)
    if (const SceneObject* o = piece.Get())
      if (const BooleanHolder* holder = o->GetComponent<BooleanHolder>())
        if (holder->index == row)
          return o;
  return nullptr;
}

HintWork BooleanHint::PrepareHint() {
  boolean::Board board{};
  // Read comes first because it fails on a null game, which the two later tests dereference.
  if (!Read(board) || game->currentObject.Get() || game->Won())
    return {};
  return HintInOneGo([board]() { return boolean::NextDrag(board); });
}

std::string BooleanHint::MoveKey() const {
  boolean::Board board{};
  if (!Read(board))
    return {};
  std::string key;
  for (int row : board)
    key += std::to_string(row) + ",";
  // A piece picked up from the tray changes no slot; only this suffix tells that moment apart.
  return key + (game->currentObject.Get() ? "held" : "");
}

HintPicture BooleanHint::Picture(const HintAnswer& answer) const {
  HintPicture picture;
  // A solved answer carries no row and slot, so it ends here with an empty picture.
  if (answer.what.size() != 2 || answer.what[1] < 0 ||
      answer.what[1] >= static_cast<int>(slots.size()))
    return picture;
  const SceneObject* piece = PieceOfRow(answer.what[0]);
  const BooleanPlacement* slot = slots[static_cast<size_t>(answer.what[1])].Get();
  if (!piece || !slot)
    return picture;
  const HintMark from = MarkOfUi(piece, 4);
  const HintMark to = MarkOfUi(slot->GameObject(), 4);
  picture.marks = {from, to};
  picture.arrow = true;
  picture.from = from.centre;
  picture.to = to.centre;
  picture.line = slot->CurrentObject.Get() ? "hint.boolean.swap" : "hint.boolean.drag";
  return picture;
}

}  // namespace tb
