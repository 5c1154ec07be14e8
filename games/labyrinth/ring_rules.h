// The ring puzzle's rules as plain computation: which ring a press grabs, how a drag turns the
// grabbed ring and its neighbours, when the rings count as lined up, and the drags that line
// them up (for the level checker and the players in the tests).
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace tb::rings {

inline constexpr int kRingCount = 4;
inline constexpr float kDegreesPerRadian = 57.29578f;
// Every ring within this many degrees of the innermost one (inclusive) counts as lined up.
inline constexpr float kAlignTolerance = 5;
// Rings start turned to a random whole degree from 0 up to, not including, this.
inline constexpr int kStartAngleEnd = 350;

using RingAngles = std::array<float, kRingCount>;

// The direction of v in degrees, (-180, 180].
float AngleOf(Vec2 v);
// The ring whose band holds the distance d from the centre, innermost first: ring 0 for
// 0 < d <= radii[0], ring i for radii[i-1] < d <= radii[i]; -1 when none does. A press on a
// boundary grabs the inner ring, one at the very centre grabs nothing.
int RingAtDistance(float d, std::span<const float> radii);

// The angle between two orientations (degrees), in [0, 180].
float AngleBetween(float a, float b);
// True when every ring is within `tolerance` degrees of ring 0 (inclusive).
bool RingsAligned(std::span<const float> angles, float tolerance);

// A drag of `ring` by `delta` degrees: that ring turns with the pointer, the rings just inside
// and outside it turn the other way by the same amount, the others stay.
void ApplyDrag(std::span<float> angles, int ring, float delta);
// How a drag of `ring` by one degree changes each ring's angle.
std::vector<int> DragEffect(int ringCount, int ring);
// The rank of the drags' effect on the rings' angles relative to ring 0: ringCount - 1 means
// every start can be lined up.
int RelativeEffectRank(int ringCount);

// Whole-degree drags of rings 1 to 3 (ring 0 is left alone) that line every ring up with ring 0,
// each in [0, 360). Exact: the three drags' effect on the relative angles has determinant 1.
RingAngles AligningDrags(const RingAngles& angles);
// One ring dragged by whole degrees, in (-180, 180]: above 0 counter-clockwise.
struct RingDrag {
  int ring = 0;
  float degrees = 0;
};
// The fewest rings to drag (each once, by a whole number of degrees) to line the rings up within
// `tolerance`, and by how much; none when they already are. The drags may come in any order:
// each turns the angles by the same amounts whatever came before.
std::vector<RingDrag> FewestDragPlan(const RingAngles& angles, float tolerance);
// How many rings that plan drags.
int FewestDrags(const RingAngles& angles, float tolerance);

}  // namespace tb::rings
