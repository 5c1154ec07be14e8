// RotatorController: the rotator wheel puzzle. Items sit around a wheel, each on or off; turn
// buttons turn the wheel by a number of steps, and when a turn has landed the item facing the
// pinger switches. Every item on wins. The template holds one wheel set-up per difficulty; at
// Hard and Impossible four items are scrambled at the start.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "shell/game_data.h"
#include "shell/singleton_base.h"

namespace tb {

class Animator;
class AudioClip;
class Button;
class RotatorItem;
class SceneObject;

class RotatorController : public SingletonBase<RotatorController> {
 public:
  // One wheel set-up of the template.
  struct RotatorData {
    DifficultyType diffType = DifficultyType::Relax;
    Ref<SceneObject> Parent;  // authored inactive; activated when chosen
    Ref<SceneObject> wheelObject;
    float degree = 0;  // per step; its sign sets the turning sense of positive step counts
    Ref<Animator> pingerAnimator;  // has a trigger named "Trigger"
    // In wheel order: a turn of +1 brings the previous entry (index - 1, wrapping) to the pinger.
    std::vector<Ref<RotatorItem>> items;
  };

  static constexpr const char* kPingTrigger = "Trigger";

  // Authored.
  DifficultyType diffType = DifficultyType::Relax;  // replaced by the run's before the first frame
  float rotateSpeed = 180;                          // degrees a second; positive
  std::vector<Ref<Button>> Buttons;                 // every turn button
  std::vector<RotatorData> dataArray;
  std::shared_ptr<AudioClip> clickAudio;
  std::shared_ptr<AudioClip> onAudio;
  std::shared_ptr<AudioClip> offAudio;

  // Run time: the chosen set-up.
  Ref<SceneObject> wheelObject;
  Ref<Animator> pingerAnimator;
  std::vector<Ref<RotatorItem>> items;
  int currentIndex = 0;  // the item facing the pinger
  int lastIndex = -1;
  float globalDegree = 0;

  // Where a turn is: buttons are only enabled while idle.
  enum class TurnState { Idle, Turning, Landing };
  TurnState State() const { return turnState_; }
  bool HasWon() const { return hasWon_; }

  // Chooses the set-up by the run's difficulty and scrambles it at Hard and Impossible.
  void Start() override;
  // Bound to the turn buttons, each with its own step count: turns the wheel by `counter` steps.
  void OnClick(int counter);
  // Called by the pinger's animation once every turn has landed: enables the buttons, switches
  // the item at the pinger and tests for the win.
  void OnRotateFinished();
  void PlayOnAudio();
  void PlayOffAudio();

  const char* TypeName() const override { return "RotatorController"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  void SetButtons(bool active);
  void SetIndexes(int value);
  bool AllOn() const;
  Routine TurnRoutine(Vec3 start, Vec3 end, float duration);

  TurnState turnState_ = TurnState::Idle;
  bool hasWon_ = false;
};

}  // namespace tb
