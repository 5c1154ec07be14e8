// TapGuard: a one-time screen's button waits half a second before it takes taps.
#include "shell/tap_guard.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace tb {

// The button is blocked by clearing its interactable flag, and a timed routine sets the flag
// again. Enabling the object and switching its layer on through ShowLayer both lead to Arm. The
// handle in release_ is what tells whether a wait is still running.
void TapGuard::OnEnable() {
  const Canvas* layer = GetComponent<Canvas>();
  if (!layer || layer->RenderingEnabled())
    Arm();
}

void TapGuard::Arm() {
  // An earlier wait left running would free the button too soon: armed at 0 s and again at 0.3 s,
  // it would open at 0.5 s instead of 0.8 s.
  if (release_.IsValid() && !release_.IsDone())
    StopRoutine(release_);
  if (Button* b = Clickable.Get())
    b->interactable = false;
  release_ = StartRoutine(Release());
}

Routine TapGuard::Release() {
  co_await WaitRealSeconds{kSeconds};
  if (Button* b = Clickable.Get())
    b->interactable = true;
}

bool TapGuard::Guarding() const {
  return release_.IsValid() && !release_.IsDone();
}

void TapGuard::ShowLayer(Canvas* layer, bool on) {
  if (!layer || !layer->IsAlive())
    return;
  const bool wasOn = layer->RenderingEnabled();
  layer->SetRenderingEnabled(on);
  // Just the change from off to on arms, so a repeated "on" does not block a button already in
  // use.
  if (on && !wasOn && layer->GameObject()) {
    if (auto* guard = layer->GameObject()->GetComponent<TapGuard>())
      guard->Arm();
  }
}

void TapGuard::DescribeState(nlohmann::ordered_json& out) const {
  out["guarding"] = Guarding();
}

}  // namespace tb
