// AudioController: the two source pools, their growth, the mute toggle and its saved state.
#include "shell/audio_controller.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_object.h"
#include "engine/ui/toggle.h"
#include "shell/shell_prefs.h"

namespace tb {

// Plays clips through a music pool and an effects pool and keeps their muting in step with the
// toggle and the settings. PlaySound takes an idle source from GetAudioSource, which clones the
// pool's first one when all are busy, then loads and starts it. SetMute and SetPoolsOn each record
// their part and call ApplyMutes, which combines them for every listed source. At start-up the
// saved value only sets the toggle, so restoring the mute relies on the toggle's binding to
// SetMute.
void AudioController::OnAwake() {
  Prefs* store = ShellPrefs();
  if (store && store->HasKey(audioPrefs)) {
    // A change notifies the toggle's list as a tap would, so its SetMute binding applies it.
    if (Toggle* toggle = toggleButton.Get())
      toggle->SetIsOn(store->GetInt(audioPrefs) == 1);
  }
}

void AudioController::TriggerMusic(const std::shared_ptr<AudioClip>& clip, float volume,
                                   bool loop) {
  PlaySound(clip, true, volume, loop);
}

void AudioController::TriggerSfx(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
  PlaySound(clip, false, volume, loop);
}

void AudioController::PlaySound(const std::shared_ptr<AudioClip>& clip, bool isMusic, float volume,
                                bool loop) {
  // The lists are passed by reference because a busy pool gains a source during this call.
  AudioSource* source = isMusic ? GetAudioSource(musicSourceList, MusicParentTransform)
                                : GetAudioSource(sfxSourceList, SfxParentTransform);
  if (!source || !source->IsAlive()) {
    Log::Error(kSourceMissing);
    return;
  }
  // Playback trouble is logged and the caller carries on as if the sound had played.
  try {
    // A reused source still carries the settings of its last sound, so volume, clip and loop are
    // all replaced before Play.
    source->Stop();
    source->SetVolume(volume);
    source->clip = clip;
    source->loop = loop;
    source->Play();
  } catch (const std::exception&) {
    Log::Error(kSourceMissing);
  }
}

AudioSource* AudioController::GetAudioSource(std::vector<Ref<AudioSource>>& sourceList,
                                             const Ref<SceneObject>& sourceParentTransform) {
  // A destroyed or missing entry is passed over rather than dereferenced.
  for (const auto& ref : sourceList) {
    AudioSource* source = ref.Get();
    // Nothing reserves the source returned: until it is playing, another call would get the same
    // one.
    if (source && source->IsAlive() && !source->IsPlaying())
      return source;
  }
  // With no first source there is nothing to clone, so the caller logs the error and plays
  // nothing.
  if (sourceList.empty())
    return nullptr;
  // Every source busy: the pool grows by a copy of its first source.
  AudioSource* first = sourceList.front().Get();
  if (!first || !first->IsAlive())
    return nullptr;
  SceneObject* parent = sourceParentTransform.Get();
  AudioSource* clone = first->CloneInto(parent && parent->IsAlive() ? parent : nullptr);
  if (!clone)
    return nullptr;
  sourceList.emplace_back(clone);
  // The mute is copied explicitly because ApplyMutes reaches only sources already listed; a clone
  // made while the pool is muted must start silent.
  clone->SetMute(first->mute);
  return clone;
}

void AudioController::StopMusic(const std::shared_ptr<AudioClip>& clip) {
  for (const auto& ref : musicSourceList) {
    AudioSource* source = ref.Get();
    // Requiring a clip on the source keeps a null argument from matching a source that has none.
    if (source && source->IsAlive() && source->clip && source->clip == clip) {
      source->Stop();
      return;
    }
  }
}

void AudioController::SetMusicMute(bool value) {
  for (const auto& ref : musicSourceList)
    if (AudioSource* s = ref.Get())
      s->SetMute(value);
}

void AudioController::SetSFXMute(bool value) {
  for (const auto& ref : sfxSourceList)
    if (AudioSource* s = ref.Get())
      s->SetMute(value);
}

void AudioController::SetMute(Toggle* button) {
  if (!button)
    return;
  const bool muted = button->IsOn();
  // Saved before ApplyMutes because, with no toggleButton set, IsMuted reads the stored value.
  if (Prefs* store = ShellPrefs())
    store->SetInt(audioPrefs, muted ? 1 : 0);
  ApplyMutes();
}

void AudioController::SetPoolsOn(bool musicOn, bool effectsOn) {
  // Kept as fields so that a later unmute by the toggle does not bring back a pool the settings
  // switched off.
  musicOn_ = musicOn;
  effectsOn_ = effectsOn;
  ApplyMutes();
}

void AudioController::ApplyMutes() {
  const bool muted = IsMuted();
  // With the toggle off, music off and effects on, music is muted and effects are heard.
  SetMusicMute(muted || !musicOn_);
  SetSFXMute(muted || !effectsOn_);
}

bool AudioController::IsMuted() const {
  // The toggle wins over the saved value; with neither a toggle nor a store, the app counts as not
  // muted.
  if (const Toggle* toggle = toggleButton.Get())
    return toggle->IsOn();
  const Prefs* store = ShellPrefs();
  return store && store->GetInt(audioPrefs) == 1;
}

void AudioController::Vibrate(const VibrationPattern& pattern) const {
  // Only the mute toggle counts here, not the pool switches. The tb:: prefix is needed because
  // this method's name hides the free function.
  if (!IsMuted())
    tb::Vibrate(pattern);
}

void AudioController::DescribeState(nlohmann::ordered_json& out) const {
  // Clones are counted too, so the figure rises as the pool grows.
  out["musicSources"] = musicSourceList.size();
  out["sfxSources"] = sfxSourceList.size();
}

void AudioTrigger::TriggerSFX(const std::shared_ptr<AudioClip>& clip) {
  // Without a controller the effect is silently dropped.
  if (auto* audio = AudioController::Instance())
    audio->TriggerSfx(clip, 1, false);
}

}  // namespace tb
