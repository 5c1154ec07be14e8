// The memory game's hint: two matching cards the player has not paired (the partner of a card
// turned up, when there is one), flashed for a moment, and the component that reads the cards.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "games/common/hint_source.h"

namespace tb {

class MemoryGame;

namespace memory {
// what = {pair}: the pair of the card turned up in this attempt (`turnedUp`, -1 for none) when
// it is not found yet, else the first pair not found. Solved when every pair is found.
HintAnswer NextPair(const std::vector<bool>& found, int turnedUp);
}  // namespace memory

class MemoryHint : public HintSource {
 public:
  static constexpr float kFlashSeconds = 1.5f;
  Ref<MemoryGame> game;  // authored

  HintWork PrepareHint() override;
  std::string MoveKey() const override;
  HintPicture Picture(const HintAnswer& answer) const override;
  const char* TypeName() const override { return "MemoryHint"; }

 private:
  bool Read(std::vector<bool>& found, int& turnedUp, int& faceUp) const;
};

}  // namespace tb
