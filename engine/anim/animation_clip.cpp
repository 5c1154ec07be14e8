// Authored animation clips and their track builders.
#include "engine/anim/animation_clip.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace tb {

// Fills clips with tracks and time-ordered events, applies the tracks at a given time, and builds
// the tracks themselves. A setter builder given no setter returns an empty track, which AddTrack
// drops, so Sample can call what was added that way without a check. Sample leaves events alone;
// the Animator fires them.
AnimationClip& AnimationClip::AddTrack(AnimationTrack track) {
  if (track.apply)
    tracks.push_back(std::move(track));
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::function<void()> fn) {
  if (!fn)
    return *this;
  // Uses the duration at the time of the call, so set it before adding events: with duration 2, an
  // event at 3 moves to 2.
  time = std::clamp(time, 0.0f, duration > 0 ? duration : 0.0f);
  auto at = std::upper_bound(events.begin(), events.end(), time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events.insert(at, AnimationEvent{time, std::move(fn)});
  return *this;
}

// Tracks run in the order added, so when two write the same property the later one wins.
void AnimationClip::Sample(float time) const {
  for (const AnimationTrack& track : tracks)
    track.apply(time);
}

namespace {
// A transform track: writes through the object's transform while the object lives.
template <class Write>
AnimationTrack TransformTrack(SceneObject& target, std::vector<Key<Vec3>> keys, Write write) {
  // Held weakly so the clip does not keep its target alive. The target must already be owned by a
  // shared_ptr, or this stays empty and the track writes nothing.
  std::weak_ptr<SceneObject> weak = target.weak_from_this();
  return KeyTrack(std::move(keys), [weak, write](Vec3 v) {
    auto object = weak.lock();
    if (object && object->IsAlive())
      write(object->GetTransform(), v);
  });
}
}  // namespace

AnimationTrack PositionTrack(SceneObject& target, std::vector<Key<Vec3>> keys) {
  return TransformTrack(target, std::move(keys),
                        [](Transform& t, Vec3 v) { t.SetLocalPosition(v); });
}

AnimationTrack EulerTrack(SceneObject& target, std::vector<Key<Vec3>> keys) {
  return TransformTrack(target, std::move(keys),
                        [](Transform& t, Vec3 v) { t.SetLocalEulerAngles(v); });
}

AnimationTrack ScaleTrack(SceneObject& target, std::vector<Key<Vec3>> keys) {
  return TransformTrack(target, std::move(keys), [](Transform& t, Vec3 v) { t.SetLocalScale(v); });
}

AnimationTrack Vec2Track(std::vector<Key<Vec2>> keys, std::function<void(Vec2)> set) {
  if (!set)
    return {};
  return KeyTrack(std::move(keys), std::move(set));
}

AnimationTrack FloatTrack(std::vector<Key<float>> keys, std::function<void(float)> set) {
  if (!set)
    return {};
  return KeyTrack(std::move(keys), std::move(set));
}

AnimationTrack ColorTrack(std::vector<Key<Color>> keys, std::function<void(Color)> set) {
  if (!set)
    return {};
  return KeyTrack(std::move(keys), std::move(set));
}

}  // namespace tb
