// The memory game's deal, as plain computation: which two cards carry each pair's picture.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace tb {

class Random;

// Deals `pairCount` pictures to `cardCount` cards: for each pair in turn, two cards drawn
// uniformly from those still left (each draw a uniform integer in [0, cards left), the drawn
// card removed). Returns, per pair, the two cards' indices in the original order. A pair with no
// card left to draw gets kNoCard (content must give twice as many cards as pairs).
inline constexpr size_t kNoCard = static_cast<size_t>(-1);
std::vector<std::array<size_t, 2>> DealPairs(size_t cardCount, size_t pairCount, Random& rng);

}  // namespace tb
