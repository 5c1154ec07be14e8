// The ring puzzle's rules: ring selection, drags, alignment and the drags that align.
#include "games/labyrinth/ring_rules.h"

#include <cmath>
#include <cstdlib>

namespace tb::rings {

namespace {

float Wrap360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0)
    a += 360.0f;
  return a >= 360.0f ? 0.0f : a;
}

// The effect of one degree of drag of each listed ring on the angles relative to ring 0
// (one row per ring 1 to kRingCount - 1, one column per dragged ring).
using Column = std::array<int, kRingCount - 1>;

Column RelativeColumn(int ring) {
  const std::vector<int> e = DragEffect(kRingCount, ring);
  Column c{};
  for (int i = 1; i < kRingCount; ++i)
    c[static_cast<size_t>(i - 1)] = e[static_cast<size_t>(i)] - e[0];
  return c;
}

// The drag in (-180, 180] that turns as far as `degrees`.
float Nearest(float degrees) {
  const float d = Wrap360(degrees);
  return d > 180.0f ? d - 360.0f : d;
}

// Whether the listed rings (one or two), each dragged once by whole degrees, can line the rings
// up, and those drags in `plan`. The last ring's drag is found from a relative angle it changes
// by exactly one degree per degree, then tried within the tolerance around it.

bool SolvableWith(const RingAngles& angles, int ringCount, const int* rings, float tolerance,
                  std::vector<RingDrag>& plan) {
  const int last = rings[ringCount - 1];
  const Column lastColumn = RelativeColumn(last);
  int unit = -1;
  for (int i = 0; i < kRingCount - 1; ++i)
    if (std::abs(lastColumn[static_cast<size_t>(i)]) == 1)
      unit = i;
  if (unit < 0)
    return false;
  const int window = static_cast<int>(std::ceil(tolerance)) + 1;
  const int firstCount = ringCount == 2 ? 360 : 1;
  for (int first = 0; first < firstCount; ++first) {
    RingAngles a = angles;
    if (ringCount == 2)
      ApplyDrag(a, rings[0], static_cast<float>(first));
    const float rel = a[static_cast<size_t>(unit + 1)] - a[0];
    const int needed = static_cast<int>(
        std::lround(-rel * static_cast<float>(lastColumn[static_cast<size_t>(unit)])));
    for (int d = needed - window; d <= needed + window; ++d) {
      RingAngles tried = a;
      ApplyDrag(tried, last, static_cast<float>(d));
      if (RingsAligned(tried, tolerance)) {
        plan.clear();
        if (ringCount == 2 && Nearest(static_cast<float>(first)) != 0)
          plan.push_back({rings[0], Nearest(static_cast<float>(first))});
        if (Nearest(static_cast<float>(d)) != 0)
          plan.push_back({last, Nearest(static_cast<float>(d))});
        return true;
      }
    }
  }
  return false;
}

}  // namespace

float AngleOf(Vec2 v) {
  return std::atan2(v.y, v.x) * kDegreesPerRadian;
}

int RingAtDistance(float d, std::span<const float> radii) {
  for (size_t i = 0; i < radii.size(); ++i) {
    const float inner = i == 0 ? 0.0f : radii[i - 1];
    if (d > inner && d <= radii[i])
      return static_cast<int>(i);
  }
  return -1;
}

float AngleBetween(float a, float b) {
  const float d = Wrap360(a - b);
  return d > 180.0f ? 360.0f - d : d;
}

bool RingsAligned(std::span<const float> angles, float tolerance) {
  for (size_t i = 1; i < angles.size(); ++i)
    if (AngleBetween(angles[i], angles[0]) > tolerance)
      return false;
  return true;
}

void ApplyDrag(std::span<float> angles, int ring, float delta) {
  const int n = static_cast<int>(angles.size());
  if (ring < 0 || ring >= n)
    return;
  angles[static_cast<size_t>(ring)] += delta;
  if (ring - 1 >= 0)
    angles[static_cast<size_t>(ring - 1)] -= delta;
  if (ring + 1 < n)
    angles[static_cast<size_t>(ring + 1)] -= delta;
}

std::vector<int> DragEffect(int ringCount, int ring) {
  std::vector<float> a(static_cast<size_t>(ringCount), 0.0f);
  ApplyDrag(a, ring, 1.0f);
  std::vector<int> e;
  for (float v : a)
    e.push_back(static_cast<int>(v));
  return e;
}

int RelativeEffectRank(int ringCount) {
  // Rows: the rings' drags; columns: angles of rings 1.. relative to ring 0. Gaussian elimination
  // over the rationals (doubles are exact for these small integers).
  std::vector<std::vector<double>> m;
  for (int ring = 0; ring < ringCount; ++ring) {
    const std::vector<int> e = DragEffect(ringCount, ring);
    std::vector<double> row;
    for (int i = 1; i < ringCount; ++i)
      row.push_back(e[static_cast<size_t>(i)] - e[0]);
    m.push_back(row);
  }
  int rank = 0;
  const int cols = ringCount - 1;
  for (int c = 0; c < cols && rank < ringCount; ++c) {
    int pivot = -1;
    for (int r = rank; r < ringCount; ++r)
      if (std::fabs(m[static_cast<size_t>(r)][static_cast<size_t>(c)]) > 1e-9)
        pivot = r;
    if (pivot < 0)
      continue;
    std::swap(m[static_cast<size_t>(pivot)], m[static_cast<size_t>(rank)]);
    for (int r = 0; r < ringCount; ++r) {
      if (r == rank)
        continue;
      const double f = m[static_cast<size_t>(r)][static_cast<size_t>(c)] /
                       m[static_cast<size_t>(rank)][static_cast<size_t>(c)];
      for (int k = 0; k < cols; ++k)
        m[static_cast<size_t>(r)][static_cast<size_t>(k)] -=
            f * m[static_cast<size_t>(rank)][static_cast<size_t>(k)];
    }
    ++rank;
  }
  return rank;
}

RingAngles AligningDrags(const RingAngles& angles) {
  // Drags of rings 1, 2 and 3 change the relative angles by M * drags with
  // M = [[2, -1, 0], [0, 1, -1], [1, -1, 1]] (det 1), so drags = M^-1 * (-relative).
  static constexpr int kInverse[3][3] = {{0, 1, 1}, {-1, 2, 2}, {-1, 1, 2}};
  const float rel[3] = {angles[1] - angles[0], angles[2] - angles[0], angles[3] - angles[0]};
  RingAngles drags{};
  for (int i = 0; i < 3; ++i) {
    float d = 0;
    for (int j = 0; j < 3; ++j)
      d -= static_cast<float>(kInverse[i][j]) * rel[j];
    drags[static_cast<size_t>(i + 1)] = Wrap360(d);
  }
  return drags;
}

std::vector<RingDrag> FewestDragPlan(const RingAngles& angles, float tolerance) {
  std::vector<RingDrag> plan;
  if (RingsAligned(angles, tolerance))
    return plan;
  for (int a = 0; a < kRingCount; ++a) {
    const int one[1] = {a};
    if (SolvableWith(angles, 1, one, tolerance, plan))
      return plan;
  }
  for (int a = 0; a < kRingCount; ++a)
    for (int b = a + 1; b < kRingCount; ++b) {
      const int two[2] = {a, b};
      if (SolvableWith(angles, 2, two, tolerance, plan))
        return plan;
    }
  // Rings 1 to 3 line any start up exactly (their effects have determinant 1).
  const RingAngles drags = AligningDrags(angles);
  for (int ring = 1; ring < kRingCount; ++ring)
    if (Nearest(drags[static_cast<size_t>(ring)]) != 0)
      plan.push_back({ring, Nearest(drags[static_cast<size_t>(ring)])});
  return plan;
}

int FewestDrags(const RingAngles& angles, float tolerance) {
  return static_cast<int>(FewestDragPlan(angles, tolerance).size());
}

}  // namespace tb::rings
