// The memory game's deal.
#include "games/memory/memory_rules.h"

#include "engine/core/random.h"

namespace tb {

// Keeps the undealt card indices in `left` and removes each one drawn, so no card is dealt twice.
std::vector<std::array<size_t, 2>> DealPairs(size_t cardCount, size_t pairCount, Random& rng) {
  std::vector<size_t> left(cardCount);
  for (size_t i = 0; i < cardCount; ++i)
    left[i] = i;
  auto draw = [&]() {
    if (left.empty())
      return kNoCard;
    const size_t k = static_cast<size_t>(rng.Range(0, static_cast<int>(left.size())));
    // k is a position, not a card: from {0, 1, 2, 3}, k = 1 takes card 1, then k = 1 takes card 2.
    const size_t card = left[k];
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
    return card;
  };
  std::vector<std::array<size_t, 2>> deal(pairCount);
  for (auto& pair : deal) {
    pair[0] = draw();
    pair[1] = draw();
  }
  return deal;
}

}  // namespace tb
