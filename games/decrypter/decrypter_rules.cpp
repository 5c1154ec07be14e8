// The decrypter's pointing test, turn arithmetic and start turn.
#include "games/decrypter/decrypter_rules.h"

#include <cmath>

#include "engine/core/random.h"

namespace tb {

// Decides by angle whether a piece's marks cover its neighbours, and works out where taps and the
// start turn leave it. InPlace tries each neighbour against the marks through PointsAt, which
// holds AngleBetween to the tolerance. A mark or target exactly on the piece's centre gives 180,
// so it fails that test.
float AngleBetween(Vec2 from, Vec2 a, Vec2 b) {
  const double ux = a.x - from.x, uy = a.y - from.y;
  const double wx = b.x - from.x, wy = b.y - from.y;
  if ((ux == 0 && uy == 0) || (wx == 0 && wy == 0))
    return 180;
  // atan2 of cross and dot stays exact near 0, where acos of the dot loses precision.
  const double angle = std::atan2(std::fabs(ux * wy - uy * wx), ux * wx + uy * wy);
  return static_cast<float>(angle / kDegToRad);
}

bool PointsAt(Vec2 from, Vec2 mark, Vec2 target) {
  return AngleBetween(from, mark, target) <= kPointToleranceDegrees;
}

bool InPlace(Vec2 item, std::span<const Vec2> marks, std::span<const Vec2> neighbours) {
  for (const Vec2& n : neighbours) {
    bool pointed = false;
    for (const Vec2& d : marks) {
      if (PointsAt(item, d, n)) {
        pointed = true;
        break;
      }
    }
    if (!pointed)
      return false;
  }
  return true;
}

float SnapRestAngle(float normalisedDegrees) {
  return normalisedDegrees > kSnapAboveDegrees ? 0.0f : normalisedDegrees;
}

float AngleAfterTap(float degrees) {
  // The snap waits for the second half: from 295 the halves give 325 and then 355, which comes to
  // rest at 0.
  const float half = NormalizeAngle(NormalizeAngle(degrees) + kTurnPerHalfDegrees);
  return SnapRestAngle(NormalizeAngle(half + kTurnPerHalfDegrees));
}

int ScrambleSteps(Random& rng) {
  return rng.Range(kScrambleMin, kScrambleEnd);
}

}  // namespace tb
