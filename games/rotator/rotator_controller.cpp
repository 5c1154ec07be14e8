// RotatorController: the set-up by difficulty, the scramble, the frame-stepped turn and the
// switch when a turn has landed.
#include "games/rotator/rotator_controller.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "games/common/tap_feedback.h"
#include "games/rotator/rotator_item.h"
#include "games/rotator/rotator_rules.h"
#include "shell/audio_controller.h"
#include "shell/game_controller.h"

namespace tb {

void RotatorController::Start() {
  // No difficulty chosen (0) means no run picked one: the authored difficulty stands.
  if (GameController* game = GameController::Instance())
    if (static_cast<int>(game->CurrentDifficulty()) != 0)
      diffType = game->CurrentDifficulty();
  // Every matching set-up is shown; the last one's values are the ones played.
  for (const RotatorData& data : dataArray) {
    if (data.diffType != diffType)
      continue;
    if (SceneObject* parent = data.Parent.Get())
      parent->SetActive(true);
    globalDegree = data.degree;
    pingerAnimator = data.pingerAnimator;
    items = data.items;
    wheelObject = data.wheelObject;
  }
  lastIndex = static_cast<int>(items.size()) - 1;
  if (diffType == DifficultyType::Relax)
    return;  // the authored start states stand
  for (int pick : rotator::ScramblePicks(static_cast<int>(items.size()), Random::Global()))
    if (RotatorItem* item = items[static_cast<size_t>(pick)].Get())
      item->StartVisibility();
}

void RotatorController::OnClick(int counter) {
  // One turn at a time, and none once the run has its result.
  if (turnState_ != TurnState::Idle || hasWon_)
    return;
  if (GameController* game = GameController::Instance(); game && game->RunIsOver())
    return;
  if (AudioController* audio = AudioController::Instance())
    audio->TriggerSfx(clickAudio, 1, false);
  SetButtons(false);
  SetIndexes(counter);
  SceneObject* wheel = wheelObject.Get();
  const Vec3 start = wheel ? wheel->GetTransform().EulerAngles() : Vec3{};
  const Vec3 end = start + Vec3{0, 0, globalDegree * static_cast<float>(counter)};
  const float turn = std::fabs(globalDegree * static_cast<float>(counter));
  const float duration = rotateSpeed > 0 ? turn / rotateSpeed : 0;
  turnState_ = TurnState::Turning;
  StartRoutine(TurnRoutine(start, end, duration));
}

Routine RotatorController::TurnRoutine(Vec3 start, Vec3 end, float duration) {
  float elapsed = 0;
  while (elapsed <= duration) {
    elapsed += Time::DeltaTime();
    if (SceneObject* wheel = wheelObject.Get())
      wheel->GetTransform().SetEulerAngles(Vec3::Lerp(start, end, StepFraction(elapsed, duration)));
    co_await EndOfFrame{};
  }
  // The pinger's animation answers with OnRotateFinished once it has struck.
  turnState_ = TurnState::Landing;
  if (Animator* pinger = pingerAnimator.Get())
    pinger->SetTrigger(kPingTrigger);
}

void RotatorController::OnRotateFinished() {
  // Exactly one switch per turn: a call with no turn waiting to land changes nothing.
  if (turnState_ != TurnState::Landing)
    return;
  turnState_ = TurnState::Idle;
  SetButtons(true);
  if (currentIndex >= 0 && currentIndex < static_cast<int>(items.size()))
    if (RotatorItem* item = items[static_cast<size_t>(currentIndex)].Get())
      item->SetVisibility();
  if (!AllOn() || hasWon_)
    return;
  hasWon_ = true;
  SetButtons(false);  // the solved wheel stays as it is under the win screen
  if (GameController* game = GameController::Instance())
    game->OnWin();
}

void RotatorController::PlayOnAudio() {
  if (AudioController* audio = AudioController::Instance())
    audio->TriggerSfx(onAudio, 1, false);
}

void RotatorController::PlayOffAudio() {
  if (AudioController* audio = AudioController::Instance())
    audio->TriggerSfx(offAudio, 1, false);
}

void RotatorController::SetButtons(bool active) {
  for (const Ref<Button>& b : Buttons)
    if (Button* button = b.Get())
      button->interactable = active;
}

void RotatorController::SetIndexes(int value) {
  currentIndex = rotator::IndexAfterTurn(currentIndex, value, lastIndex);
}

bool RotatorController::AllOn() const {
  for (const Ref<RotatorItem>& r : items)
    if (const RotatorItem* item = r.Get(); item && !item->isOn)
      return false;
  return true;
}

void RotatorController::DescribeState(nlohmann::ordered_json& out) const {
  out["diffType"] = static_cast<int>(diffType);
  out["rotateSpeed"] = json_detail::FloatForText(rotateSpeed);
  out["currentIndex"] = currentIndex;
  out["lastIndex"] = lastIndex;
  out["globalDegree"] = json_detail::FloatForText(globalDegree);
  static const char* const kStates[] = {"idle", "turning", "landing"};
  out["turnState"] = kStates[static_cast<int>(turnState_)];
  out["hasWon"] = hasWon_;
  std::string setup;
  for (const RotatorData& data : dataArray)
    if (data.diffType == diffType && data.Parent.Get())
      setup = data.Parent->Name();
  out["setup"] = setup;
  nlohmann::ordered_json on = nlohmann::ordered_json::array();
  for (const Ref<RotatorItem>& r : items)
    on.push_back(r.Get() ? r->isOn : false);
  out["items"] = std::move(on);
}

}  // namespace tb
