// AnimationClip: a short animation authored in code: a duration, tracks that write keyed values
// along it (transform, colour, anything with a setter) and events that fire at set times.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/callbacks.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tb {

class SceneObject;

// One keyframe: a value at a time in seconds from the clip's start.
template <class V>
struct Key {
  float time = 0;
  V value{};
};

inline float AnimLerp(float a, float b, float t) {
  return a + (b - a) * t;
}
inline Vec2 AnimLerp(Vec2 a, Vec2 b, float t) {
  return {AnimLerp(a.x, b.x, t), AnimLerp(a.y, b.y, t)};
}
inline Vec3 AnimLerp(Vec3 a, Vec3 b, float t) {
  return Vec3::Lerp(a, b, t);
}
inline Color AnimLerp(Color a, Color b, float t) {
  return Color::Lerp(a, b, t);
}

// The value of keys (sorted by time) at `time`, linear between keys; before the first key it
// holds the first value and after the last it holds the last.
template <class V>
V SampleKeys(const std::vector<Key<V>>& keys, float time) {
  if (keys.empty())
    return V{};
  if (time <= keys.front().time)
    return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key<V>& b = keys[i];
    if (time < b.time) {
      const Key<V>& a = keys[i - 1];
      float span = b.time - a.time;
      return span > 0 ? AnimLerp(a.value, b.value, (time - a.time) / span) : b.value;
    }
  }
  return keys.back().value;
}

// Writes its value for a clip time in seconds.
struct AnimationTrack {
  std::function<void(float time)> apply;
};

struct AnimationEvent {
  float time = 0;
  std::function<void()> fn;
};

class AnimationClip {
 public:
  std::string name;
  float duration = 0;  // seconds
  bool loop = false;   // a looping clip never ends; its events fire on every pass
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // ordered by time; added through AddEvent

  AnimationClip() = default;
  AnimationClip(std::string clipName, float seconds, bool looping = false)
      : name(std::move(clipName)), duration(seconds), loop(looping) {}
  static std::shared_ptr<AnimationClip> Make(std::string clipName, float seconds,
                                             bool looping = false) {
    return std::make_shared<AnimationClip>(std::move(clipName), seconds, looping);
  }

  AnimationClip& AddTrack(AnimationTrack track);
  // Times are clamped into [0, duration]; events at the same time fire in the order added.
  AnimationClip& AddEvent(float time, std::function<void()> fn);
  // Calls target->fn(); a component target that has been destroyed is skipped.
  template <class T>
  AnimationClip& AddEvent(float time, T* target, void (T::*fn)()) {
    if constexpr (std::is_base_of_v<Component, T>) {
      std::weak_ptr<Component> weak = target->weak_from_this();
      return AddEvent(time, [weak, target, fn] {
        auto alive = weak.lock();
        if (alive && alive->IsAlive())
          (target->*fn)();
      });
    } else {
      return AddEvent(time, [target, fn] { (target->*fn)(); });
    }
  }
  // Invokes a callback list, which must outlive the clip (a relay component's list).
  AnimationClip& AddEvent(float time, const Callbacks<>& list) {
    return AddEvent(time, [&list] { list.Invoke(); });
  }

  // Applies every track at `time` (seconds).
  void Sample(float time) const;
};

// Track builders. Tracks on a scene object skip their write once it is destroyed.
template <class V, class Set>
AnimationTrack KeyTrack(std::vector<Key<V>> keys, Set set) {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Key<V>& a, const Key<V>& b) { return a.time < b.time; });
  return AnimationTrack{
      [keys = std::move(keys), set = std::move(set)](float time) { set(SampleKeys(keys, time)); }};
}
AnimationTrack PositionTrack(SceneObject& target, std::vector<Key<Vec3>> keys);  // local position
AnimationTrack EulerTrack(SceneObject& target, std::vector<Key<Vec3>> keys);  // local Euler angles
AnimationTrack ScaleTrack(SceneObject& target, std::vector<Key<Vec3>> keys);  // local scale
// Generic setters, for properties engine/anim does not know: a RectTransform's anchored
// position, an Image's or SpriteRenderer's colour, a fill amount.
AnimationTrack Vec2Track(std::vector<Key<Vec2>> keys, std::function<void(Vec2)> set);
AnimationTrack FloatTrack(std::vector<Key<float>> keys, std::function<void(float)> set);
AnimationTrack ColorTrack(std::vector<Key<Color>> keys, std::function<void(Color)> set);

}  // namespace tb
