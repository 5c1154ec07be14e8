// The frame clock and its static view.
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace tb {

// Advances the frame count, real time and game time from one elapsed interval, while the static
// Time calls forward to the current scene's clock, or return fixed defaults when there is no
// scene.
void Clock::Advance(double realSeconds) {
  if (realSeconds < 0)
    realSeconds = 0;
  ++frame_;
  unscaledDelta_ = static_cast<float>(realSeconds);
  realTime_ += realSeconds;
  // The cap applies before the scale: 0.5 s at scale 2 gives 1/3 * 2, about 0.67 s. Any hold gives
  // zero, which also stops the physics accumulator growing.
  deltaTime_ =
      holds_ != 0 ? 0.0f : std::min(static_cast<float>(realSeconds), kMaxFrameTime) * timeScale_;
  gameTime_ += deltaTime_;
  fixedAccumulator_ += deltaTime_;
}

static Clock* CurrentClock() {
  Scene* s = Scene::Current();
  return s ? &s->GetClock() : nullptr;
}

float Time::DeltaTime() {
  Clock* c = CurrentClock();
  return c ? c->DeltaTime() : 0.0f;
}
float Time::UnscaledDeltaTime() {
  Clock* c = CurrentClock();
  return c ? c->UnscaledDeltaTime() : 0.0f;
}
double Time::GameTime() {
  Clock* c = CurrentClock();
  return c ? c->GameTime() : 0.0;
}
double Time::RealTime() {
  Clock* c = CurrentClock();
  return c ? c->RealTime() : 0.0;
}
uint64_t Time::FrameCount() {
  Clock* c = CurrentClock();
  return c ? c->Frame() : 0;
}
float Time::TimeScale() {
  Clock* c = CurrentClock();
  return c ? c->TimeScale() : 1.0f;
}
void Time::SetTimeScale(float scale) {
  if (Clock* c = CurrentClock())
    c->SetTimeScale(scale);
}

}  // namespace tb
