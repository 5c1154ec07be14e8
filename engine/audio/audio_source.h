// AudioSource: plays one clip at a time on its own mixer channel. Without an audio device the
// playing state is simulated for the clip's length, so game logic behaves the same silent.
#pragma once

#include <memory>

#include "engine/core/component.h"

namespace tb {

class AudioClip;

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  bool IsPlaying() const;

  void Awake() override;
  void Update() override;  // keeps volume and mute in step with the channel
  void OnDestroy() override;
  const char* TypeName() const override { return "AudioSource"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  int channel_ = -1;
  double startedAt_ = -1;  // real time of Play, for the simulated state
};

}  // namespace tb
