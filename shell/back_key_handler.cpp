// BackKeyHandler: one screen back per press of Escape or the phone's back key.
#include "shell/back_key_handler.h"

#include "engine/core/input.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "shell/game_controller.h"
#include "shell/how_to_card.h"
#include "shell/leave_confirm.h"
#include "shell/relays.h"
#include "shell/tap_guard.h"

namespace tb {

namespace {
bool Shown(const Ref<SceneObject>& layer) {
  SceneObject* o = layer.Get();
  return o && o->IsAlive() && o->ActiveSelf();
}
bool Rendering(const Ref<Canvas>& layer) {
  Canvas* c = layer.Get();
  return c && c->IsAlive() && c->RenderingEnabled() && c->GameObject() &&
         c->GameObject()->ActiveInHierarchy();
}
// A screen still inside its accidental-tap guard (the win reveal, a one-time screen's first half
// second) ignores the back key as its button ignores taps.
bool Guarded(const SceneObject* layer) {
  if (!layer || !layer->IsAlive())
    return false;
  const auto* guard = layer->GetComponent<TapGuard>();
  const auto* reveal = layer->GetComponent<OnWinLogic>();
  return (guard && guard->Guarding()) || (reveal && reveal->Revealing());
}
}  // namespace

void BackKeyHandler::Update() {
  // Away, the app takes no keys: the paused screen is all there is.
  if (const Scene* scene = GetScene(); scene && scene->InBackground())
    return;
  for (const auto& key : keys) {
    if (Input::GetKeyDown(key)) {
      GoBack();
      return;
    }
  }
}

std::string BackKeyHandler::GoBack() {
  // The how-to-play card goes first, leaving the game it explains.
  if (HowToCard* card = HowToCard::Instance(); card && card->IsOpen()) {
    card->Dismiss();
    return "closed the how-to-play card";
  }
  // A second back while "Leave this game?" is up leaves.
  LeaveConfirm* leave = LeaveConfirm::Instance();
  if (leave && leave->IsOpen()) {
    leave->ConfirmLeave();
    return "left the game";
  }
  if (SceneObject* confirm = settingsConfirm.Get(); confirm && confirm->ActiveInHierarchy()) {
    confirm->SetActive(false);
    return "closed the reset confirmation";
  }
  if (SceneObject* settings = settingsScreen.Get(); settings && settings->ActiveInHierarchy()) {
    settings->SetActive(false);
    return "closed the settings";
  }
  GameController* gc = GameController::Instance();
  for (const auto& overlay : overlays) {
    if (Rendering(overlay)) {
      if (Guarded(overlay->GameObject()))
        return "";
      overlay->SetRenderingEnabled(false);
      // The story end shown at a game's end has the menu hidden behind it.
      if (gc && overlay.Get() == gc->StoryEndCanvas.Get() && gc->MainCanvas.IsAlive())
        gc->MainCanvas->SetActive(true);
      return "closed " + overlay->GameObject()->Name();
    }
  }
  if (!gc)
    return "";
  if (Rendering(gc->StoryEndCanvas)) {
    if (Guarded(gc->StoryEndCanvas->GameObject()))
      return "";
    gc->StoryEndCanvas->SetRenderingEnabled(false);
    if (gc->MainCanvas.IsAlive())
      gc->MainCanvas->SetActive(true);
    return "menu";
  }
  if (Shown(gc->LockedCanvas)) {
    if (Guarded(gc->LockedCanvas.Get()))
      return "";
    gc->LockedCanvas->SetActive(false);
    if (gc->MainCanvas.IsAlive())
      gc->MainCanvas->SetActive(true);
    return "menu";
  }
  if (Shown(gc->GameCanvas) || Shown(gc->WinCanvas) || Shown(gc->FailCanvas)) {
    if (Shown(gc->WinCanvas) && Guarded(gc->WinCanvas.Get()))
      return "";
    // A run the player has started asks first.
    if (leave && Shown(gc->GameCanvas)) {
      leave->RequestBackToMenu();
      if (leave->IsOpen())
        return "asked to leave";
    } else {
      gc->BackToMain();
    }
    return "back to main";
  }
  if (Shown(gc->DifficultyCanvas)) {
    gc->DifficultyCanvas->SetActive(false);
    if (gc->MainCanvas.IsAlive())
      gc->MainCanvas->SetActive(true);
    return "menu";
  }
  if (exitFromMenu) {
    gc->Exit();
    return "exit";
  }
  return "";
}

}  // namespace tb
