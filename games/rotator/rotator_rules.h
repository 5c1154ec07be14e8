// The rotator's rules as plain computation: which item a turn brings to the pinger, which items
// the scramble flips, and a turn's effect on the whole wheel. A wheel's on/off states are a bit
// mask, bit i set while item i is on.
#pragma once

#include <cstdint>
#include <vector>

namespace tb {
class Random;
}

namespace tb::rotator {

// The scramble flips this many different items, never items[0], so a wheel needs one more.
inline constexpr int kScrambleFlips = 4;
inline constexpr int kMinScrambleItems = kScrambleFlips + 1;

using ItemMask = uint32_t;

// The index facing the pinger after a turn of `counter` steps from `currentIndex` on a wheel
// whose last index is `lastIndex`: a turn of +1 brings the previous item round, so the index
// goes down by the counter, wrapping once either way. A counter beyond a full turn wraps as
// often as it needs, so the index always names an item.
int IndexAfterTurn(int currentIndex, int counter, int lastIndex);

// The items the scramble flips, in the order picked: each pick is a uniform position in [1, n)
// of a work list that starts as every item and loses each pick, so the picks are different and
// never item 0. Stops early when only item 0 is left.
std::vector<int> ScramblePicks(int itemCount, Random& random);

struct WheelState {
  int index = 0;    // the item facing the pinger
  ItemMask on = 0;  // the items that are on
  bool operator==(const WheelState&) const = default;
};

ItemMask AllOn(int itemCount);
ItemMask MaskOf(const std::vector<bool>& isOn);
// One turn: the wheel moves by `counter` steps, then the item that lands at the pinger flips.
WheelState ApplyTurn(WheelState state, int counter, int itemCount);

}  // namespace tb::rotator
