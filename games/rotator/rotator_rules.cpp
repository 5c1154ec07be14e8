// The rotator's turn, scramble and index rules.
#include "games/rotator/rotator_rules.h"

#include <cstddef>

#include "engine/core/random.h"

namespace tb::rotator {

// Pure arithmetic on wheel indexes and on/off bits, with no scene objects involved. A turn first
// wraps the index, then toggles the bit at the new index.
int IndexAfterTurn(int currentIndex, int counter, int lastIndex) {
  const int count = lastIndex + 1;
  if (count <= 0)
    return 0;
  // Within a full turn either way this is exactly one wrap down or up.
  int index = (currentIndex - counter) % count;
  // The remainder keeps the sign of the dividend: with 6 items, index 0 and counter 1 it is -1,
  // which becomes 5.
  if (index < 0)
    index += count;
  return index;
}

std::vector<int> ScramblePicks(int itemCount, Random& random) {
  std::vector<int> work;
  for (int i = 0; i < itemCount; ++i)
    work.push_back(i);
  std::vector<int> picks;
  for (int n = 0; n < kScrambleFlips && work.size() > 1; ++n) {
    const int k = random.Range(1, static_cast<int>(work.size()));
    picks.push_back(work[static_cast<size_t>(k)]);
    work.erase(work.begin() + k);
  }
  return picks;
}

ItemMask AllOn(int itemCount) {
  // Shifting a 32-bit value by 32 is undefined, so that case gets the full mask directly; 6 items
  // give 64 - 1 = 63.
  return itemCount >= 32 ? ~ItemMask{0} : (ItemMask{1} << itemCount) - 1;
}

ItemMask MaskOf(const std::vector<bool>& isOn) {
  ItemMask m = 0;
  for (size_t i = 0; i < isOn.size() && i < 32; ++i)
    if (isOn[i])
      m |= ItemMask{1} << i;
  return m;
}

WheelState ApplyTurn(WheelState state, int counter, int itemCount) {
  state.index = IndexAfterTurn(state.index, counter, itemCount - 1);
  state.on ^= ItemMask{1} << state.index;
  return state;
}

}  // namespace tb::rotator
