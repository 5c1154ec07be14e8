// Hints as the games give them: the next step of a shortest solution in a game's own terms
// (plain data, no scene), and what the hint layer draws for it on the screen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace tb {

struct HintAnswer {
  enum class Kind {
    Step,    // `what` names the next move
    Stuck,   // no move from here wins: the player must step back
    Solved,  // nothing left to do
    None,    // the game cannot tell from here (a piece in motion)
  };
  Kind kind = Kind::None;
  std::vector<int> what;  // in the game's own indices: a pin, a tile, a block and its cell...
  int direction = 0;      // where the game's step has a sense (a ring's turn, a maze control)
};

// A place on the screen, in pixels (origin bottom left, y up).
struct HintMark {
  Vec2 centre;
  Vec2 size;
};

struct HintPicture {
  std::vector<HintMark> marks;  // pulsing outlines: the piece to move, the dot to tap...
  bool arrow = false;           // an arrow from `from` to `to` (where a piece goes)
  Vec2 from, to;
  std::string line;   // string table key of what the hint says ("hint.lockPick.tap")
  float seconds = 0;  // how long it shows; 0: until the player's next move
};

}  // namespace tb
