// The wheel puzzle's plain rules: which way a place turns its wheel and how a wheel's speed takes
// that direction, shared by the game and its solver.
#pragma once

namespace tb::wheel {

// A place's turning direction by its index: even places turn clockwise (-1), odd ones
// counter-clockwise (+1), so neighbours numbered one after the other mesh the right way round.
int PlaceDirection(int placeIndex);

// A speed given the direction of the place its wheel lies on: the size stays, the sign follows
// the place. A speed of 0 stays 0.
float SpeedForDirection(float speed, int direction);

}  // namespace tb::wheel
