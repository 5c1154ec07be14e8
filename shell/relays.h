// Small relays that authored content wires together: enable/disable events, animation events,
// shared game events and their listeners, key triggers, the win reveal, and the menu's game,
// difficulty and countdown buttons.
#pragma once

#include <memory>
#include <string>

#include "engine/core/callbacks.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "shell/game_data.h"

namespace tb {

class Button;
class SceneObject;

// Fires its lists when enabled and disabled (also when its object is shown and hidden).
class EnableEvent : public Component {
 public:
  Callbacks<> OnEnableEvent;
  Callbacks<> OnDisableEvent;
  void OnEnable() override { OnEnableEvent.Invoke(); }
  void OnDisable() override { OnDisableEvent.Invoke(); }
  const char* TypeName() const override { return "EnableEvent"; }
};

// Called from a point of an animation.
class AnimEvent : public Component {
 public:
  Callbacks<> OnAnimationEvent;
  void CallAnimationEvent() { OnAnimationEvent.Invoke(); }
  const char* TypeName() const override { return "AnimEvent"; }
};

// A shared event asset: one list used by every listener and trigger that names it.
struct GameEvent {
  Callbacks<> OnEventTriggered;
};

// Subscribed to its event exactly while enabled; forwards it to its own list.
class GameEventListener : public Component {
 public:
  std::shared_ptr<GameEvent> gameEvent;
  Callbacks<> OnEventTriggered;
  void OnEnable() override;
  void OnDisable() override;
  const char* TypeName() const override { return "GameEventListener"; }

 private:
  void OnTriggered() { OnEventTriggered.Invoke(); }
};

// Fires its event in the frame its key goes down (key names as the platform reports them,
// e.g. "Escape", "Space").
class TriggerEvent : public Component {
 public:
  std::string inputKey;
  std::shared_ptr<GameEvent> gameEvent;
  void Update() override;
  const char* TypeName() const override { return "TriggerEvent"; }
};

// The win screen's reveal: blocker first, then the win panel, then the button reacts.
class OnWinLogic : public Component {
 public:
  static constexpr double kStepSeconds = 0.5;  // real time
  Ref<SceneObject> BlockerUI;
  Ref<SceneObject> WinUI;
  Ref<Button> Clickable;
  void OnEnable() override;
  // True from the moment the screen shows until Clickable reacts (the back key waits for it too).
  bool Revealing() const { return reveal_.IsValid() && !reveal_.IsDone(); }
  const char* TypeName() const override { return "OnWinLogic"; }

 private:
  Routine Reveal();
  RoutineHandle reveal_;
};

// A menu game button: bind its Button's onClick to OnClick.
class GameStarter : public Component {
 public:
  GameType GameToStart = GameType::Wheel;
  void OnClick();
  const char* TypeName() const override { return "GameStarter"; }
};

// A difficulty button: bind its Button's onClick to OnClick.
class DifficultySelector : public Component {
 public:
  DifficultyType Difficulty = DifficultyType::Relax;
  void OnClick();
  const char* TypeName() const override { return "DifficultySelector"; }
};

// Starts the countdown: bind a Button's onClick (or any list) to OnClick.
class RemoteTimer : public Component {
 public:
  void OnClick();
  const char* TypeName() const override { return "RemoteTimer"; }
};

}  // namespace tb
