// The lock pick's hint from the rows' own shortest solutions.
#include "games/lock_pick/lock_pick_hint.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "games/lock_pick/lock_pick_game.h"
#include "games/lock_pick/lock_pick_item.h"

namespace tb {

// Turns the pins' current state into a hint for one tap. Read packs each row into a bit mask,
// PrepareHint hands the masks to NextTap, and Picture marks the pin that the answer names. MoveKey
// builds a text from the same masks, so it changes when a pin changes direction. The work is put
// off while a button is disabled, but the key is still given then.
HintAnswer lockpick::NextTap(int pinCount, RowMask row1, RowMask row2) {
  HintAnswer answer;
  const RowMask rows[2] = {row1, row2};
  for (int r = 0; r < 2; ++r) {
    if (rows[r] == AllDown(pinCount))
      continue;
    const std::optional<std::vector<int>> taps = ShortestSolution(pinCount, rows[r]);
    // A row that cannot be solved ends the search: if row 1 is stuck, row 2 is not looked at.
    if (!taps || taps->empty()) {
      answer.kind = HintAnswer::Kind::Stuck;
      return answer;
    }
    answer.kind = HintAnswer::Kind::Step;
    // With three pins up in row 1, a tap on the middle one brings all down, so the answer is {0,
    // 1}.
    answer.what = {r, taps->front()};
    return answer;
  }
  answer.kind = HintAnswer::Kind::Solved;
  return answer;
}

bool LockPickHint::Read(lockpick::RowMask& row1, lockpick::RowMask& row2, int& pins,
                        bool& moving) const {
  const LockPickGame* g = game.Get();
  if (!g || g->row1Array.size() != g->row2Array.size() ||
      static_cast<int>(g->row1Array.size()) > lockpick::kMaxSolverPins)
    return false;
  pins = static_cast<int>(g->row1Array.size());
  row1 = row2 = 0;
  moving = false;
  for (int i = 0; i < pins; ++i) {
    for (int r = 0; r < 2; ++r) {
      const SceneObject* pin = (r == 0 ? g->row1Array : g->row2Array)[static_cast<size_t>(i)].Get();
      const LockPickItem* item = pin ? pin->GetComponent<LockPickItem>() : nullptr;
      if (!item)
        return false;
      // IsDown follows dir, which flips as a move starts, so a sliding pin counts at its
      // destination. Pins 0 and 2 down give mask 1 + 4 = 5.
      if (item->IsDown())
        (r == 0 ? row1 : row2) |= lockpick::RowMask{1} << i;
      // A pin's button is off while any pin slides.
      if (const Button* b = pin->GetComponent<Button>(); b && !b->Enabled())
        moving = true;
    }
  }
  return true;
}

HintWork LockPickHint::PrepareHint() {
  lockpick::RowMask row1 = 0, row2 = 0;
  int pins = 0;
  bool moving = false;
  if (!Read(row1, row2, pins, moving) || moving)
    return {};
  // The lambda holds copies of the count and masks, so the search works on this snapshot and
  // touches no scene object.
  return HintInOneGo([=]() { return lockpick::NextTap(pins, row1, row2); });
}

std::string LockPickHint::MoveKey() const {
  lockpick::RowMask row1 = 0, row2 = 0;
  int pins = 0;
  bool moving = false;
  if (!Read(row1, row2, pins, moving))
    return {};
  return std::to_string(row1) + "/" + std::to_string(row2);
}

HintPicture LockPickHint::Picture(const HintAnswer& answer) const {
  HintPicture picture;
  const LockPickGame* g = game.Get();
  if (!g || answer.kind != HintAnswer::Kind::Step || answer.what.size() != 2)
    return picture;
  const auto& row = answer.what[0] == 0 ? g->row1Array : g->row2Array;
  const size_t pin = static_cast<size_t>(answer.what[1]);
  // The row may have changed since the answer was computed, so the index is checked before use.
  if (pin < row.size())
    picture.marks.push_back(MarkOfUi(row[pin].Get(), 12));
  picture.line = "hint.lockPick.tap";
  return picture;
}

}  // namespace tb
