// Frame-stepped tap feedback.
#include "games/common/tap_feedback.h"

#include "engine/core/time.h"
#include "engine/motion/reduced_motion.h"
#include "engine/ui/rect_transform.h"

namespace tb {

Routine TapFeedback(RectTransform* rect, TapFeedbackStyle style, std::function<void()> atMiddle) {
  // With less motion asked for, nothing shrinks and a half's turn is made at its end: the same
  // frames pass and the piece ends where it would have.
  const bool reduced = ReducedMotion();
  if (reduced)
    style.smallScale = Vec3::One();
  const Vec3 one = Vec3::One();
  const Vec3 turn{0, 0, style.turnPerHalf};
  const float d = style.halfSeconds;

  Vec3 start = rect->LocalEulerAngles();
  Vec3 target = start + turn;
  for (float t = 0; t <= d;) {
    t += Time::DeltaTime();
    const float f = StepFraction(t, d);
    rect->SetLocalScale(Vec3::Lerp(one, style.smallScale, f));
    if (style.turnPerHalf != 0)
      rect->SetLocalEulerAngles(Vec3::Lerp(start, target, reduced ? (f < 1 ? 0.0f : 1.0f) : f));
    co_await NextFrame{};
  }

  if (atMiddle)
    atMiddle();
  start = rect->LocalEulerAngles();
  target = start + turn;
  for (float t = 0; t <= d;) {
    t += Time::DeltaTime();
    const float f = StepFraction(t, d);
    rect->SetLocalScale(Vec3::Lerp(style.smallScale, one, f));
    if (style.turnPerHalf != 0)
      rect->SetLocalEulerAngles(Vec3::Lerp(start, target, reduced ? (f < 1 ? 0.0f : 1.0f) : f));
    co_await NextFrame{};
  }
}

}  // namespace tb
