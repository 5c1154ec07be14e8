// Time: the clock of the running frame. Game time is scaled and capped per frame; real time is not.
#pragma once

#include <cstdint>

namespace tb {

// Reasons game time stands still whatever the scale is; each holds its own bit, so one reason
// ending does not restart time another still holds.
enum ClockHold : unsigned {
  kHoldBackground = 1u << 0,  // the app is away (background, unfocused window, hidden tab)
  kHoldOverlay = 1u << 1,     // the app shows something the game waits behind
};

class Clock {
 public:
  static constexpr float kFixedStep = 0.02f;
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;

  // Starts a new frame given the real seconds since the previous one.
  void Advance(double realSeconds);
  uint64_t Frame() const { return frame_; }
  float DeltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDelta_; }
  double GameTime() const { return gameTime_; }
  double RealTime() const { return realTime_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  // While any hold is on, game time does not advance (real time still does).
  void SetHold(unsigned hold, bool on) { holds_ = on ? (holds_ | hold) : (holds_ & ~hold); }
  bool Held(unsigned hold) const { return (holds_ & hold) != 0; }
  bool Held() const { return holds_ != 0; }
  void SetInFixedStep(bool v) { inFixedStep_ = v; }
  bool InFixedStep() const { return inFixedStep_; }
  // Seconds of game time waiting to be covered by physics steps.
  double& FixedAccumulator() { return fixedAccumulator_; }
  // During a physics step: the steps this frame still runs, this one included (1 outside).
  int FixedStepsLeft() const { return fixedStepsLeft_; }
  void SetFixedStepsLeft(int n) { fixedStepsLeft_ = n < 1 ? 1 : n; }

 private:
  uint64_t frame_ = 0;
  float deltaTime_ = 0;
  float unscaledDelta_ = 0;
  double gameTime_ = 0;
  double realTime_ = 0;
  float timeScale_ = 1;
  unsigned holds_ = 0;
  bool inFixedStep_ = false;
  double fixedAccumulator_ = 0;
  int fixedStepsLeft_ = 1;
};

// Static view of the current scene's clock, for components.
struct Time {
  static float DeltaTime();          // game seconds of this frame (the fixed step in FixedUpdate)
  static float UnscaledDeltaTime();  // real seconds of this frame
  static double GameTime();          // game seconds since start
  static double RealTime();          // real seconds since start
  static uint64_t FrameCount();
  static float FixedDeltaTime() { return Clock::kFixedStep; }
  static float TimeScale();
  static void SetTimeScale(float scale);
};

}  // namespace tb
