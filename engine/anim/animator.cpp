// Animator: trigger latches, transitions and clip playback with events.
#include "engine/anim/animator.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace tb {

namespace {
// Runs a state machine over clips, with states referred to by their index in states_. Step enters
// the default state if there is none yet, takes at most one transition, then lets Advance move the
// time, sample the clip and fire events. Event functions may call back into the animator, so Enter
// counts entries in entered_, and FireEvents and Advance stop once that count has changed.
const std::string kNoState;
}

int Animator::Find(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name)
      return static_cast<int>(i);
  return -1;
}

Animator& Animator::AddState(const std::string& name, std::shared_ptr<AnimationClip> clip,
                             const std::string& exitTo) {
  if (Find(name) >= 0) {
    Log::Error("Animator: state '" + name + "' added twice");
    return *this;
  }
  // exitTo starts at -1, unresolved; Advance looks the exit name up when the clip first ends.
  states_.push_back(State{name, std::move(clip), -1, exitTo});
  if (default_ < 0)
    default_ = 0;
  return *this;
}

// The target is looked up now, so its state must be added first.
Animator& Animator::AddTransition(const std::string& trigger, const std::string& to) {
  int target = Find(to);
  if (target < 0) {
    Log::Error("Animator: transition on '" + trigger + "' to unknown state '" + to + "'");
    return *this;
  }
  transitions_.push_back(Transition{-1, trigger, target});
  return *this;
}

Animator& Animator::AddTransition(const std::string& from, const std::string& trigger,
                                  const std::string& to) {
  int source = Find(from);
  int target = Find(to);
  if (source < 0 || target < 0) {
    Log::Error("Animator: transition on '" + trigger + "' between unknown states '" + from +
               "' and '" + to + "'");
    return *this;
  }
  transitions_.push_back(Transition{source, trigger, target});
  return *this;
}

void Animator::SetDefaultState(const std::string& name) {
  int state = Find(name);
  if (state < 0) {
    Log::Error("Animator: unknown default state '" + name + "'");
    return;
  }
  default_ = state;
}

// A name is pending at most once: setting it twice before it is consumed causes one transition.
void Animator::SetTrigger(const std::string& trigger) {
  if (!IsTriggerSet(trigger))
    pending_.push_back(trigger);
}

void Animator::ResetTrigger(const std::string& trigger) {
  pending_.erase(std::remove(pending_.begin(), pending_.end(), trigger), pending_.end());
}

bool Animator::IsTriggerSet(const std::string& trigger) const {
  return std::find(pending_.begin(), pending_.end(), trigger) != pending_.end();
}

void Animator::Play(const std::string& state) {
  int index = Find(state);
  if (index < 0) {
    Log::Error("Animator: unknown state '" + state + "'");
    return;
  }
  Enter(index);
}

// Returns a reference, so the case without a state needs a string that outlives the call.
const std::string& Animator::CurrentState() const {
  return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : kNoState;
}

// Re-entering the current state restarts it and counts as an entry too. Pending triggers are kept.
void Animator::Enter(int state) {
  current_ = state;
  time_ = 0;
  passStart_ = true;
  finished_ = false;
  ++entered_;
}

bool Animator::TakeTransition() {
  // Any-state transitions win over the current state's own, as listed in the header.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Transition& t : transitions_) {
      bool applies = pass == 0 ? t.from < 0 : t.from == current_;
      if (!applies || !IsTriggerSet(t.trigger))
        continue;
      // Only this trigger is consumed; others stay pending for later steps.
      ResetTrigger(t.trigger);
      Enter(t.to);
      return true;
    }
  }
  return false;
}

void Animator::Update() {
  Step(Time::DeltaTime());
}

void Animator::Step(float seconds) {
  if (states_.empty())
    return;
  if (current_ < 0)
    Enter(default_);
  TakeTransition();
  Advance(seconds * speed);
}

bool Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
  unsigned entered = entered_;
  // By index, with each call's function copied: an event may add events to its own clip.
  for (size_t i = 0; i < clip.events.size(); ++i) {
    float t = clip.events[i].time;
    // Relies on the events being sorted by time.
    if (t > to)
      break;
    // An event exactly at `from` already fired in the step that reached it, so it counts only at
    // the start of a pass.
    if (t < from || (t == from && !includeFrom))
      continue;
    std::function<void()> fn = clip.events[i].fn;
    fn();
    if (entered_ != entered)
      return false;
  }
  return true;
}

void Animator::Advance(float seconds) {
  const size_t index = static_cast<size_t>(current_);
  // Held for the step: an event may replace the state's clip.
  std::shared_ptr<AnimationClip> clip = states_[index].clip;
  if (finished_)
    return;
  // A negative speed holds the clip still rather than rewinding it.
  if (seconds < 0)
    seconds = 0;
  float duration = clip ? std::max(clip->duration, 0.0f) : 0.0f;

  if (clip && clip->loop && duration > 0) {
    float from = time_;
    float to = time_ + seconds;
    // One turn per pass. With duration 1, time 0.8 and a step of 1.5, `to` is 2.3: events fire
    // over (0.8, 1], then [0, 1], then [0, 0.3], and the pose is sampled once, at 0.3.
    for (;;) {
      float end = std::min(to, duration);
      bool wraps = to >= duration;
      // The pose lands at the wrapped time; events of every pass passed still fire in order.
      if (!wraps) {
        time_ = to;
        clip->Sample(time_);
      }
      bool first = passStart_;
      // Cleared before the events fire: one that enters a state sets it again, and that must
      // survive.
      passStart_ = false;
      if (!FireEvents(*clip, from, end, first))
        return;
      if (!wraps)
        return;
      to -= duration;
      from = 0;
      passStart_ = true;
      time_ = 0;
      if (to <= 0) {
        clip->Sample(0);
        // The next pass begins exactly now: its time-0 events fire at once.
        passStart_ = false;
        FireEvents(*clip, 0, 0, true);
        return;
      }
    }
  }

  // Clips that do not loop, loops of zero length and states without a clip come here; the last two
  // have duration 0 and finish in their first step.
  float from = time_;
  float to = std::min(time_ + seconds, duration);
  time_ = to;
  if (clip)
    clip->Sample(time_);
  bool first = passStart_;
  passStart_ = false;
  if (clip && !FireEvents(*clip, from, to, first))
    return;
  if (time_ < duration)
    return;
  finished_ = true;
  // Fetched by index only after the events have run, since one that adds a state may move the
  // vector's storage.
  State& state = states_[index];
  if (state.exitTo < 0 && !state.exitName.empty()) {
    state.exitTo = Find(state.exitName);
    if (state.exitTo < 0) {
      Log::Error("Animator: state '" + state.name + "' exits to unknown state '" + state.exitName +
                 "'");
      // With the name cleared, the error is logged once and the state simply stays finished.
      state.exitName.clear();
    }
  }
  // Time left over is dropped: the exit state starts at 0 and first advances in the next step.
  if (state.exitTo >= 0)
    Enter(state.exitTo);
}

void Animator::DescribeState(nlohmann::ordered_json& out) const {
  out["state"] = CurrentState();
  out["time"] = time_;
  out["triggers"] = pending_;
}

}  // namespace tb
