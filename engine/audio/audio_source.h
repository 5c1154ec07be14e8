// AudioSource: plays one clip at a time on its own mixer channel, or a long clip (music) through
// the mixer's one music stream while that is free. Without an audio device the playing state is
// simulated for the clip's length, so game logic behaves the same silent.
#pragma once

#include <memory>

#include "engine/core/component.h"

namespace tb {

class AudioClip;
class SceneObject;

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;  // 0..1
  bool loop = false;
  bool mute = false;  // a muted source still plays (and counts as playing), silently
  bool playOnAwake = false;

  // Stops what this source was playing and starts `clip` from its beginning, once or looped.
  // Without a clip nothing happens. While the app is away (AudioDevice::PauseAll) nothing
  // starts: the clip waits, and starts from its beginning once the app is back.
  void Play();
  void Stop();
  // Playing from Play until the clip ends (a looped clip until Stop); paused counts as playing,
  // and so does waiting for a device that opens later (AudioDevice::OpenLater) or for the app to
  // come back.
  bool IsPlaying() const;

  // Setters that reach the channel at once; plain field writes are applied in Update.
  void SetVolume(float v);
  void SetMute(bool m);

  // A new object under `parent` (this object's parent when null) named "<name>(Clone)", with the
  // same transform, tag and layer and an AudioSource copying clip, volume, loop, mute and
  // playOnAwake. Other components and children are not copied. Returns the clone's source.
  AudioSource* CloneInto(SceneObject* parent) const;

  int Channel() const { return channel_; }  // -1 until it first plays a chunk with a device
  bool Streaming() const;                   // what it plays now goes through the music stream

  ~AudioSource() override;
  void Awake() override;
  // Keeps volume and mute in step with the channel; starts what waited for the device, for the
  // app to come back or for its clip's decode.
  void Update() override;
  void OnDisable() override;  // a hidden source stops, as its sound belongs to what is shown
  void OnDestroy() override;
  const char* TypeName() const override { return "AudioSource"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  void ApplyVolume();
  void ReleaseChannel();
  // Starts `playing_` from its beginning now, or marks it waiting while the app is away.
  void StartFromTheBeginning();
  // Streams `playing_`, or takes a channel and plays it there (or waits for the decode).
  void StartOnDevice();
  void StartChannel(void* chunk);
  void StopStream();

  int channel_ = -1;
  unsigned channelGeneration_ = 0;      // the device opening that handed out channel_
  int appliedVolume_ = -1;              // mixer volume last written to the channel
  bool streaming_ = false;              // Play went to the music stream
  unsigned streamGeneration_ = 0;       // the device opening it streamed under
  int streamVolume_ = -1;               // mixer volume last written to the stream
  bool started_ = false;                // Play ran and no Stop since
  double startedAt_ = -1;               // real time of Play, for the simulated state
  std::shared_ptr<AudioClip> playing_;  // the clip Play started (the field may change meanwhile)
  bool playingLoop_ = false;
  bool waitingForDecode_ = false;  // Play ran while the clip was still decoding: start it then
  bool waitingForDevice_ = false;  // Play ran before the device's opening: start it once open
  bool waitingForResume_ = false;  // Play ran while the app was away: start it once it is back
};

}  // namespace tb
