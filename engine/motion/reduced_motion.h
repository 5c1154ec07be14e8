// Whether the player asked for less motion: swaps and turns then happen without their shrink,
// spin and wipe flourishes, in the same time (how long a move takes can be a game's rule).
#pragma once

namespace tb {

bool ReducedMotion();
void SetReducedMotion(bool reduced);

}  // namespace tb
