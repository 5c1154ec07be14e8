// The decrypter's rules as plain computation: when a mark points at a neighbour, when a piece is
// in place, where a tap leaves a piece's angle and how far the start turns it.
#pragma once

#include <span>

#include "engine/core/math.h"

namespace tb {

class Random;

inline constexpr float kPointToleranceDegrees = 5;
inline constexpr float kTurnPerHalfDegrees = 30;  // a tap turns two halves, counter-clockwise
inline constexpr float kTurnPerTapDegrees = 2 * kTurnPerHalfDegrees;
inline constexpr float kSnapAboveDegrees = 350;  // a rest angle above this reads as 0
inline constexpr float kTapSmallScale = 0.4f;
inline constexpr float kTapHalfSeconds = 0.1f;
// The start turn is kTurnPerTapDegrees times a whole number in [kScrambleMin, kScrambleEnd):
// never 0 (the authored angle) and never 300.
inline constexpr int kScrambleMin = 1;
inline constexpr int kScrambleEnd = 5;

// The angle in degrees between the directions from `from` to `a` and from `from` to `b`, in
// [0, 180]; a zero-length direction points nowhere and gives 180.
float AngleBetween(Vec2 from, Vec2 a, Vec2 b);
// A mark at `mark` on a piece at `from` points at `target` within the tolerance.
bool PointsAt(Vec2 from, Vec2 mark, Vec2 target);
// A piece is in place when every neighbour has a mark pointing at it; no neighbours: in place.
bool InPlace(Vec2 item, std::span<const Vec2> marks, std::span<const Vec2> neighbours);

// The rest angle after the >350 rule: anything above 350 becomes exactly 0.
float SnapRestAngle(float normalisedDegrees);
// Where one tap leaves a piece resting at `degrees`: two halves of 30 degrees, each read back
// normalised, then the snap.
float AngleAfterTap(float degrees);
// The whole number the start turn multiplies, drawn from `rng`.
int ScrambleSteps(Random& rng);

}  // namespace tb
