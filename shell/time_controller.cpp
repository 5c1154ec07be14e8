// TimeController: the countdown step and its minutes/seconds display.
#include "shell/time_controller.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tb {

namespace {
constexpr int kRedFrom = 5;  // seconds left at which both texts turn red

std::string TwoDigits(int s) {
  return s <= 9 ? "0" + std::to_string(s) : std::to_string(s);
}
}  // namespace

TimeController::Display TimeController::Format(float remaining) {
  // Whole seconds, truncated toward zero. The panel never shows a negative number: the last
  // frame of a countdown may land just below zero (or far below after a stall).
  int t = 0;
  if (remaining > 0)
    t = remaining >= 2147483520.0f ? 2147483520 : static_cast<int>(remaining);
  Display d;
  d.red = false;
  if (t >= 60) {
    d.minutes = "0" + std::to_string(t / 60);
    d.seconds = TwoDigits(t % 60);
  } else {
    d.minutes = "00";
    d.seconds = TwoDigits(t);
    d.red = t <= kRedFrom;
  }
  return d;
}

void TimeController::StartCounting(float Duration) {
  SceneObject* panel = baseImage.Get() ? baseImage->GameObject() : nullptr;
  if (Duration == 0) {
    if (panel)
      panel->SetActive(false);
    shouldCount = false;
    return;
  }
  if (panel)
    panel->SetActive(true);
  if (Text* s = secondsText.Get())
    s->color = Color::White();
  if (Text* m = minutesText.Get())
    m->color = Color::White();
  currentTime = Duration;
  shouldCount = true;
}

bool TimeController::TakeTime(float seconds) {
  if (!shouldCount || currentTime <= seconds)
    return false;
  currentTime -= seconds;
  return true;
}

void TimeController::HoldForOverlay(Overlay layer, bool on) {
  const auto bit = static_cast<unsigned>(layer);
  overlayHolds_ = on ? (overlayHolds_ | bit) : (overlayHolds_ & ~bit);
  if (Scene* scene = GetScene())
    scene->GetClock().SetHold(kHoldOverlay, overlayHolds_ != 0);
}

bool TimeController::IsPaused() const {
  const Scene* scene = GetScene();
  return overlayHolds_ != 0 || (scene && scene->InBackground());
}

void TimeController::Update() {
  const Scene* scene = GetScene();
  const bool away = scene && scene->InBackground();
  if (SceneObject* layer = pausedLayer.Get();
      layer && layer->IsAlive() && layer->ActiveSelf() != away)
    layer->SetActive(away);
  if (!shouldCount)
    return;
  // Paused, the time left stays as it is but is still shown: a game that opens under its card
  // shows its full countdown, not a blank one.
  if (!IsPaused()) {
    currentTime -= Time::DeltaTime();
    if (currentTime < 0) {
      OnTimeCountFinished.Invoke();
      shouldCount = false;
    }
  }
  const Display d = Format(currentTime);
  Text* m = minutesText.Get();
  Text* s = secondsText.Get();
  if (m)
    m->text = d.minutes;
  if (s)
    s->text = d.seconds;
  if (d.red) {
    if (s)
      s->color = Color::Red();
    if (m)
      m->color = Color::Red();
  }
}

void TimeController::DescribeState(nlohmann::ordered_json& out) const {
  out["currentTime"] = currentTime;
  out["shouldCount"] = shouldCount;
  out["paused"] = IsPaused();
}

}  // namespace tb
