// AudioSource: a mixer channel per source, or a timed simulation when the app is silent.
#include "engine/audio/audio_source.h"

#include <SDL_mixer.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/music_stream.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace tb {

namespace {
int MixerVolume(float volume, bool mute) {
  if (mute)
    return 0;
  float v = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
  return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

// The device generation under which this process's channels were handed out.
bool ChannelValid(int channel, unsigned generation) {
  return channel >= 0 && AudioDevice::IsOpen() && generation == AudioDevice::Generation();
}
}  // namespace

AudioSource::~AudioSource() {
  ReleaseChannel();
}

void AudioSource::Awake() {
  if (playOnAwake)
    Play();
}

void AudioSource::Play() {
  if (!clip)
    return;
  Stop();
  playing_ = clip;
  playingLoop_ = loop;
  started_ = true;
  if (!AudioDevice::IsOpen() && AudioDevice::OpenPending()) {
    // Silent for now; a device about to open plays it from the start then (Update).
    startedAt_ = Time::RealTime();
    waitingForDevice_ = true;
    return;
  }
  StartFromTheBeginning();
}

void AudioSource::StartFromTheBeginning() {
  startedAt_ = Time::RealTime();
  if (AudioDevice::Paused()) {
    // Nothing starts while the app is away: a channel started and paused at once could play a
    // buffer's worth first (and the mixer loses a pause made in SDL's first millisecond).
    waitingForResume_ = true;
    return;
  }
  if (AudioDevice::IsOpen())
    StartOnDevice();
}

void AudioSource::StartOnDevice() {
  if (playing_->Streams()) {
    const int v = MixerVolume(volume, mute);
    switch (MusicStream::Play(this, *playing_, playingLoop_, v)) {
      case MusicStream::Start::Playing:
        streaming_ = true;
        streamGeneration_ = AudioDevice::Generation();
        streamVolume_ = v;
        return;
      case MusicStream::Start::Failed:
        return;  // silent, but the simulated state still runs
      case MusicStream::Start::Busy:
        break;  // another source streams: this one plays the clip decoded, on a channel
    }
  }
  if (!ChannelValid(channel_, channelGeneration_)) {
    channel_ = AudioDevice::AcquireChannel();
    channelGeneration_ = AudioDevice::Generation();
    appliedVolume_ = -1;
  }
  if (channel_ < 0)
    return;  // silent, but the simulated state still runs
  void* chunk = playing_->NativeIfReady();
  if (!chunk && playing_->Decoding()) {
    // A long clip still decoding starts in a later Update; until then the simulated state says
    // it plays, as it will a moment later.
    waitingForDecode_ = true;
    return;
  }
  StartChannel(chunk);
}

void AudioSource::StartChannel(void* chunk) {
  if (!chunk)
    return;
  ApplyVolume();
  if (Mix_PlayChannel(channel_, static_cast<Mix_Chunk*>(chunk), playingLoop_ ? -1 : 0) < 0) {
    Log::Error("Audio: cannot play " + playing_->Name() + ": " + Mix_GetError());
  }
}

void AudioSource::StopStream() {
  if (streaming_)
    MusicStream::Stop(this);  // nothing when the device closed or another source took it since
  streaming_ = false;
}

bool AudioSource::Streaming() const {
  return streaming_ && AudioDevice::IsOpen() && streamGeneration_ == AudioDevice::Generation();
}

void AudioSource::Stop() {
  waitingForDecode_ = false;
  waitingForDevice_ = false;
  waitingForResume_ = false;
  StopStream();
  if (ChannelValid(channel_, channelGeneration_))
    Mix_HaltChannel(channel_);
  started_ = false;
  startedAt_ = -1;
  playing_.reset();
}

bool AudioSource::IsPlaying() const {
  if (!started_ || !playing_)
    return false;
  // Asked for before the device opened: it plays (from its start) in the next Update, unless
  // no device opened after all.
  if (waitingForDevice_ && (AudioDevice::OpenPending() || AudioDevice::IsOpen()))
    return true;
  // Asked for while the app is away: it plays from its start once the app is back, so a game
  // waiting for it to end goes on waiting.
  if (waitingForResume_)
    return true;
  // A streamed clip plays until Stop or its end, or until another source took the stream after
  // that end.
  if (Streaming())
    return MusicStream::Playing(this);
  // A clip that reached the mixer: the mixer knows (a paused channel still counts as playing).
  if (ChannelValid(channel_, channelGeneration_) && playing_->NativeChunk() && !waitingForDecode_)
    return Mix_Playing(channel_) != 0;
  if (playingLoop_)
    return true;
  // A microsecond of slack absorbs the rounding of summed frame times.
  return Time::RealTime() + 1e-6 < startedAt_ + playing_->LengthSeconds();
}

void AudioSource::SetVolume(float v) {
  volume = v;
  ApplyVolume();
}

void AudioSource::SetMute(bool m) {
  mute = m;
  ApplyVolume();
}

void AudioSource::ApplyVolume() {
  const int v = MixerVolume(volume, mute);
  if (Streaming() && v != streamVolume_) {
    MusicStream::SetVolume(this, v);
    streamVolume_ = v;
  }
  if (!ChannelValid(channel_, channelGeneration_) || v == appliedVolume_)
    return;
  Mix_Volume(channel_, v);
  appliedVolume_ = v;
}

void AudioSource::Update() {
  if (waitingForDevice_ && !AudioDevice::OpenPending()) {
    waitingForDevice_ = false;
    // From the clip's beginning, as if Play had come now: the clock starts again with it.
    if (AudioDevice::IsOpen() && playing_)
      StartFromTheBeginning();
  }
  if (waitingForResume_ && !AudioDevice::Paused()) {
    waitingForResume_ = false;
    if (playing_)
      StartFromTheBeginning();
  }
  if (waitingForDecode_ && playing_ && ChannelValid(channel_, channelGeneration_) &&
      !AudioDevice::Paused()) {
    if (void* chunk = playing_->NativeIfReady()) {
      waitingForDecode_ = false;
      StartChannel(chunk);
    } else if (!playing_->Decoding()) {
      waitingForDecode_ = false;  // the decode failed (and said so): the clip stays silent
    }
  }
  ApplyVolume();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  ReleaseChannel();
}

void AudioSource::ReleaseChannel() {
  StopStream();
  if (ChannelValid(channel_, channelGeneration_))
    AudioDevice::ReleaseChannel(channel_);
  channel_ = -1;
  started_ = false;
  waitingForDecode_ = false;
  waitingForDevice_ = false;
  waitingForResume_ = false;
  playing_.reset();
}

AudioSource* AudioSource::CloneInto(SceneObject* parent) const {
  SceneObject* self = GameObject();
  if (!parent && self)
    parent = self->Parent();
  auto copy = SceneObject::Create(self ? self->Name() + "(Clone)" : "AudioSource(Clone)");
  if (self) {
    const Transform& from = self->GetTransform();
    copy->GetTransform().SetLocalPosition(from.LocalPosition());
    copy->GetTransform().SetLocalEulerAngles(from.LocalEulerAngles());
    copy->GetTransform().SetLocalScale(from.LocalScale());
    copy->SetTag(self->Tag());
    copy->SetLayer(self->Layer());
    copy->SetActive(self->ActiveSelf());
  }
  // Fields are set before the object joins the scene, so its Awake sees them.
  auto* source = copy->AddComponent<AudioSource>();
  source->clip = clip;
  source->volume = volume;
  source->loop = loop;
  source->mute = mute;
  source->playOnAwake = playOnAwake;
  source->SetEnabled(Enabled());
  if (parent) {
    parent->AddChild(std::move(copy));
  } else if (Scene* scene = GetScene()) {
    scene->Add(std::move(copy));
  } else {
    return nullptr;  // nowhere to keep it: a detached source with no parent
  }
  return source;
}

void AudioSource::DescribeState(nlohmann::ordered_json& out) const {
  out["clip"] = clip ? nlohmann::ordered_json(clip->Name()) : nlohmann::ordered_json(nullptr);
  out["volume"] = volume;
  out["loop"] = loop;
  out["mute"] = mute;
  out["playing"] = IsPlaying();
}

}  // namespace tb
