// Animator: a small state machine of animation clips driven by named triggers.
//
// Each state plays one clip (or none). Transitions move to a state when a trigger is pending,
// either from any state or from one given state; a state may name an exit state to go to when
// its clip ends. The first state added is the default, entered on the first step.
//
// Triggers work as latches: SetTrigger marks the name pending; each step takes the first
// transition whose trigger is pending (any-state transitions first, then those from the current
// state, in the order added) and that consumes the trigger. A trigger no transition can take yet
// stays pending until one can (for example once a clip has ended and returned to a state that
// listens for it), so a trigger set while a clip plays is queued rather than lost; an any-state
// transition to the playing state restarts it instead. ResetTrigger clears a pending trigger.
//
// Timing: each step advances the current clip by game time (Update uses Time::DeltaTime()). A
// state is entered at time 0 and the step that enters it through a trigger also advances it by
// that step's time. Tracks are sampled at the new time while the clip runs, then every event
// whose time was passed fires once: events in (previous time, new time], plus those at time 0 on
// the first step of a pass. An event at the clip's end fires once, in the step that reaches it.
// A finished clip is no longer sampled, so code may move the object afterwards.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"

namespace tb {

class Animator : public Component {
 public:
  float speed = 1;  // multiplies the game time each step

  // Building (usually in the template builder). Names must be unique; errors are logged.
  Animator& AddState(const std::string& name, std::shared_ptr<AnimationClip> clip = nullptr,
                     const std::string& exitTo = "");
  // From any state.
  Animator& AddTransition(const std::string& trigger, const std::string& to);
  Animator& AddTransition(const std::string& from, const std::string& trigger,
                          const std::string& to);
  void SetDefaultState(const std::string& name);

  void SetTrigger(const std::string& trigger);
  void ResetTrigger(const std::string& trigger);
  bool IsTriggerSet(const std::string& trigger) const;

  // Jumps to a state at time 0 at once, without a trigger (its clip advances from the next step).
  void Play(const std::string& state);

  // The current state's name ("" before the first step of an animator with no states).
  const std::string& CurrentState() const;
  float StateTime() const { return time_; }  // seconds into the current clip (pass)
  // The current clip has played to its end (false for looping clips).
  bool Finished() const { return finished_; }

  // Advances by `seconds` of clip time; Update calls it with the frame's game time.
  void Step(float seconds);

  void Update() override;
  const char* TypeName() const override { return "Animator"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  struct State {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    int exitTo = -1;
    std::string exitName;  // resolved on first use, so an exit may name a later state
  };
  struct Transition {
    int from = -1;  // -1: any state
    std::string trigger;
    int to = -1;
  };

  int Find(const std::string& name) const;
  void Enter(int state);
  bool TakeTransition();
  void Advance(float seconds);
  // Fires the events in the window; false when an event moved the animator to another state.
  bool FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<std::string> pending_;
  int default_ = -1;
  int current_ = -1;
  float time_ = 0;
  bool passStart_ = true;  // the next advance includes events at time 0
  bool finished_ = false;
  unsigned entered_ = 0;  // counts state entries, so an event can tell it changed the state
};

}  // namespace tb
