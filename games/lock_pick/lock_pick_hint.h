// The lock pick's hint: the next tap of a shortest opening from the pins as they stand (row 1
// first, then row 2; a tap moves only its own row), and the component that reads the pins.
#pragma once

#include "engine/core/ref.h"
#include "games/common/hint_source.h"
#include "games/lock_pick/lock_pick_rules.h"

namespace tb {

class LockPickGame;

namespace lockpick {
// what = {row (0 or 1), pin}; Solved when both rows are down.
HintAnswer NextTap(int pinCount, RowMask row1, RowMask row2);
}  // namespace lockpick

class LockPickHint : public HintSource {
 public:
  Ref<LockPickGame> game;  // authored

  HintWork PrepareHint() override;
  std::string MoveKey() const override;
  HintPicture Picture(const HintAnswer& answer) const override;
  const char* TypeName() const override { return "LockPickHint"; }

 private:
  bool Read(lockpick::RowMask& row1, lockpick::RowMask& row2, int& pins, bool& moving) const;
};

}  // namespace tb
