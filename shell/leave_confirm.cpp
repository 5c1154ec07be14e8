// LeaveConfirm: the question before a started run is left, and the watch for the first press.
#include "shell/leave_confirm.h"

#include <nlohmann/json.hpp>

#include "engine/core/input.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "shell/game_controller.h"
#include "shell/time_controller.h"

namespace tb {

namespace {
bool Shown(const Ref<SceneObject>& layer) {
  const SceneObject* o = layer.Get();
  return o && o->IsAlive() && o->ActiveInHierarchy();
}
}  // namespace

void LeaveConfirm::RequestLeave(Leave how) {
  GameController* gc = GameController::Instance();
  if (!gc)
    return;
  if (IsOpen()) {
    ConfirmLeave();
    return;
  }
  SceneObject* layer = question.Get();
  if (!gc->LeavingAsks() || !layer || !layer->IsAlive() || !Shown(gc->GameCanvas)) {
    LeaveNow(how);
    return;
  }
  asked_ = how;
  layer->SetActive(true);
  SetPaused(true);
}

void LeaveConfirm::Stay() {
  Close();
}

void LeaveConfirm::ConfirmLeave() {
  const bool open = IsOpen();
  Close();
  if (open)
    LeaveNow(asked_);
}

bool LeaveConfirm::IsOpen() const {
  return Shown(question);
}

void LeaveConfirm::LeaveNow(Leave how) {
  GameController* gc = GameController::Instance();
  if (!gc)
    return;
  if (how == Leave::Close)
    gc->CloseGame();
  else
    gc->BackToMain();
}

void LeaveConfirm::Close() {
  if (SceneObject* layer = question.Get(); layer && layer->IsAlive())
    layer->SetActive(false);
  SetPaused(false);
}

void LeaveConfirm::Update() {
  // The question left with the game layer (the game ended under it): the pause goes with it.
  if (pausing_ && !IsOpen())
    Close();
  WatchForFirstPress();
}

void LeaveConfirm::WatchForFirstPress() {
  GameController* gc = GameController::Instance();
  if (!gc || gc->runTouched || gc->RunIsOver() || !Input::GetPointerDown())
    return;
  // A press on a card, on the question or on the paused screen is not a move; nor is one on the
  // bar (back, close, "?", the countdown).
  if (!Shown(gc->GameCanvas) || gc->InputPaused())
    return;
  if (const RectTransform* b = bar.Get();
      b && b->IsAlive() && b->ContainsScreenPoint(Input::PointerPosition()))
    return;
  gc->runTouched = true;
}

void LeaveConfirm::OnDisable() {
  if (pausing_)
    SetPaused(false);
}

void LeaveConfirm::SetPaused(bool on) {
  pausing_ = on;
  if (TimeController* timer = TimeController::Instance())
    timer->HoldForOverlay(TimeController::Overlay::LeaveConfirm, on);
}

void LeaveConfirm::DescribeState(nlohmann::ordered_json& out) const {
  out["open"] = IsOpen();
  out["asked"] = asked_ == Leave::Close ? "close" : "menu";
}

}  // namespace tb
