// HintLinePlace: marks the box on a game's screen where the hint's words show while a hint is up,
// drawn over what the box holds (the game's one-line rule, which the player can read again once
// the hint goes). A game puts it on a box of its own layout that lies clear of the board's pieces
// and of the title and level caption in every screen shape, so the words never hide what the hint
// points at. With several (a game of stages), the first one shown is used.
#pragma once

#include "engine/core/component.h"

namespace tb {

class HintLinePlace final : public Component {
 public:
  const char* TypeName() const override { return "HintLinePlace"; }
};

}  // namespace tb
