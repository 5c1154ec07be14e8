// The wheel puzzle's plain rules.
#include "games/wheel/wheel_rules.h"

namespace tb::wheel {

int PlaceDirection(int placeIndex) {
  return placeIndex % 2 != 0 ? 1 : -1;
}

float SpeedForDirection(float speed, int direction) {
  if (direction < 0 && speed > 0)
    return -speed;
  if (direction > 0 && speed < 0)
    return -speed;
  return speed;
}

}  // namespace tb::wheel
