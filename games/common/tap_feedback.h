// The tap feedback shared by memory cards, road tiles and decrypter pieces: two frame-stepped
// halves, shrinking to a small scale and growing back (optionally turning a little each half),
// with the change made between the halves.
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace tb {

class RectTransform;

struct TapFeedbackStyle {
  Vec3 smallScale{0.8f, 0.8f, 0.8f};
  float turnPerHalf = 0;  // degrees about z added in each half, counter-clockwise
  float halfSeconds = 0.1f;
};

// Runs on `rect` (owned by the routine's owner, so it lives as long as the routine).
// Each half: elapsed starts at 0; while elapsed <= half, add the frame time, apply the
// interpolation at elapsed / half clamped to [0, 1], wait for the next frame. The second half
// starts from the angles the first half left (read back normalised). `atMiddle` runs between the
// halves, in the same frame as the second half's first step.
Routine TapFeedback(RectTransform* rect, TapFeedbackStyle style, std::function<void()> atMiddle);

// The interpolation fraction of one step: elapsed / duration clamped to [0, 1].
inline float StepFraction(float elapsed, float duration) {
  return duration > 0 ? Clamp01(elapsed / duration) : 1.0f;
}

}  // namespace tb
