// The authored-content relays: game events, key triggers, the win reveal and the menu buttons.
#include "shell/relays.h"

#include "engine/core/input.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "shell/game_controller.h"

namespace tb {

// Connects authored content to shared events, the win screen and the game controller. A key press
// seen in TriggerEvent's Update invokes a shared event's list, and a listener subscribed at that
// moment passes the call on to its own list. The win reveal runs as a routine in two timed steps,
// and the button relays call the GameController, doing nothing when there is none.
void GameEventListener::OnEnable() {
  if (gameEvent)
    gameEvent->OnEventTriggered.AddListener(this, &GameEventListener::OnTriggered);
}

void GameEventListener::OnDisable() {
  if (gameEvent)
    gameEvent->OnEventTriggered.RemoveListener(this, &GameEventListener::OnTriggered);
}

void TriggerEvent::Update() {
  if (gameEvent && !inputKey.empty() && Input::GetKeyDown(inputKey)) {
    gameEvent->OnEventTriggered.Invoke();
  }
}

void OnWinLogic::OnEnable() {
  // A reveal still waiting from an earlier showing would cut this one short.
  if (reveal_.IsValid() && !reveal_.IsDone())
    StopRoutine(reveal_);
  reveal_ = StartRoutine(Reveal());
}

Routine OnWinLogic::Reveal() {
  auto show = [](const Ref<SceneObject>& o, bool shown) {
    if (SceneObject* obj = o.Get(); obj && obj->IsAlive())
      obj->SetActive(shown);
  };
  auto clickable = [this](bool on) {
    if (Button* b = Clickable.Get())
      b->interactable = on;
  };
  // Set afresh on every showing, because a finished run leaves the panel shown and the button
  // clickable.
  show(BlockerUI, true);
  show(WinUI, false);
  clickable(false);
  co_await WaitRealSeconds{kStepSeconds};
  show(BlockerUI, false);
  show(WinUI, true);
  // The second wait makes Clickable react 1 second after enabling: two steps of 0.5.
  co_await WaitRealSeconds{kStepSeconds};
  clickable(true);
}

void GameStarter::OnClick() {
  if (auto* gc = GameController::Instance())
    gc->SetType(GameToStart);
}

void DifficultySelector::OnClick() {
  if (auto* gc = GameController::Instance())
    gc->SetDif(Difficulty);
}

void RemoteTimer::OnClick() {
  if (auto* gc = GameController::Instance())
    gc->StartTimer();
}

}  // namespace tb
