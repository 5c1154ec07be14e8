// AudioController: every sound of the app, played from a music pool and an effect pool of audio
// sources that grow by cloning when busy; one saved mute toggle for both. AudioTrigger plays an
// effect from authored content.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/platform/vibration.h"
#include "shell/singleton_base.h"

namespace tb {

class AudioClip;
class AudioSource;
class SceneObject;
class Toggle;

class AudioController : public SingletonBase<AudioController> {
 public:
  static constexpr const char* kSourceMissing = "--> AudioController source missing Catched !!!";

  // Authored: each pool holds at least one source, the template it grows from.
  std::vector<Ref<AudioSource>> musicSourceList;
  std::vector<Ref<AudioSource>> sfxSourceList;
  Ref<SceneObject> MusicParentTransform;  // where new music sources go
  Ref<SceneObject> SfxParentTransform;    // where new effect sources go
  // The mute toggle (on = muted). Bind its onValueChanged to SetMute(toggleButton) in content.
  Ref<Toggle> toggleButton;
  const std::string audioPrefs = "audioPrefs";

  void TriggerMusic(const std::shared_ptr<AudioClip>& clip, float volume, bool loop);
  void TriggerSfx(const std::shared_ptr<AudioClip>& clip, float volume, bool loop);
  // Stops the first music source holding `clip`.
  void StopMusic(const std::shared_ptr<AudioClip>& clip);
  void SetMusicMute(bool value);
  void SetSFXMute(bool value);
  // Mutes or unmutes both pools from the toggle's state and saves it.
  void SetMute(Toggle* button);
  // The settings' music and effects switches: a pool switched off stays silent whatever the
  // toggle says; the toggle still mutes both.
  void SetPoolsOn(bool musicOn, bool effectsOn);
  // Muted by the toggle (or, before it exists, by the saved setting).
  bool IsMuted() const;
  // A buzz of the phone with a result's sound; the mute toggle silences it too.
  void Vibrate(const VibrationPattern& pattern) const;

  void OnAwake() override;
  const char* TypeName() const override { return "AudioController"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  void PlaySound(const std::shared_ptr<AudioClip>& clip, bool isMusic, float volume, bool loop);
  AudioSource* GetAudioSource(std::vector<Ref<AudioSource>>& sourceList,
                              const Ref<SceneObject>& sourceParentTransform);
  void ApplyMutes();

  bool musicOn_ = true;
  bool effectsOn_ = true;
};

// Plays an effect bound in authored content.
class AudioTrigger : public Component {
 public:
  void TriggerSFX(const std::shared_ptr<AudioClip>& clip);
  const char* TypeName() const override { return "AudioTrigger"; }
};

}  // namespace tb
