// AudioSource: simulated playing state when silent, loop and stop, mute, missing clips, clones,
// and the same calls against a real (dummy-driver) mixer.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/scene.h"
#include "tests/audio/audio_state.h"
#include "tests/audio/wav_file.h"
#include "tests/engine/log_capture.h"
#include "tests/engine/scoped_env.h"

namespace tb {
namespace {

// Drives AudioSource through a real Scene and checks what a caller can observe: whether it plays,
// its mixer channel, its volume and what a clone copies. The fixture closes the device, loads a
// half-second clip and steps the scene in 0.1 s frames, so a silent source's playing state follows
// scene time. A derived fixture opens the mixer on top of that, while other tests open it late,
// fail to open it or pause it first. The device, clip cache and data root outlive a single test,
// so the fixture resets them before and after.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAudio(folder.Path());
    WriteWav(folder.Path(), "half");  // 0.5 s
    half = AudioClip::Load("half");
    ASSERT_NE(half, nullptr);
  }
  // Runs before the members are destroyed, so sources in the scene may still hold the clip while
  // the cache is cleared.
  void TearDown() override {
    half.reset();
    ResetAudio({});
  }
  // The scene object owns the returned component, so the pointer must not be used once that object
  // is destroyed.
  AudioSource* MakeSource(const std::string& name = "source", SceneObject* parent = nullptr) {
    SceneObject* o = scene.CreateObject(name, parent);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = half;
    return s;
  }
  // Frames of 0.1 s real time.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i)
      scene.Frame(0.1);
  }

  // Declared first so that it is destroyed last, after the clip and the scene that were built from
  // its files.
  TempFolder folder;
  Scene scene;
  std::shared_ptr<AudioClip> half;
};

TEST_F(AudioSourceTest, SilentPlayLastsTheClipLength) {
  AudioSource* s = MakeSource();
  Run(3);  // start away from time zero
  EXPECT_FALSE(s->IsPlaying());
  s->Play();
  EXPECT_TRUE(s->IsPlaying());
  Run(4);  // 0.4 s in
  EXPECT_TRUE(s->IsPlaying());
  // Play came at 0.3 s and this frame ends at 0.8 s, so an elapsed time equal to the length
  // already counts as ended.
  Run(1);  // 0.5 s: the clip has ended
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
  AudioSource* s = MakeSource();
  s->Play();
  Run(3);
  s->Play();
  Run(4);  // 0.7 s after the first Play, 0.4 s after the second
  EXPECT_TRUE(s->IsPlaying());
  Run(1);
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, LoopPlaysUntilStop) {
  AudioSource* s = MakeSource();
  s->loop = true;
  s->Play();
  // 3 s is six clip lengths, so only looping can keep the source playing.
  Run(30);
  EXPECT_TRUE(s->IsPlaying());
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, MutedSourceStillPlaysForItsLength) {
  AudioSource* s = MakeSource();
  s->mute = true;
  s->Play();
  Run(4);
  EXPECT_TRUE(s->IsPlaying());
  Run(1);
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, NoClipMeansNothingHappensAndNothingIsLogged) {
  LogCapture log;
  AudioSource* s = MakeSource();
  // Replaces the clip MakeSource assigned; without this the source would still have a playable
  // one.
  s->clip = AudioClip::Load("absent");
  log.Clear();  // the load's own report
  s->Play();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioSourceTest, DisablingTheObjectStopsItsSound) {
  AudioSource* s = MakeSource();
  s->Play();
  // No frame runs before the check, so the sound has to stop within this call.
  s->GameObject()->SetActive(false);
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, CloneCopiesSettingsUnderTheGivenParent) {
  SceneObject* pool = scene.CreateObject("pool");
  SceneObject* other = scene.CreateObject("other");
  AudioSource* s = MakeSource("sfx", pool);
  s->volume = 0.3f;
  s->loop = true;
  s->mute = true;
  s->GameObject()->SetTag("Audio");
  // The original plays while it is copied, so a clone that took over the playing state would be
  // caught below.
  s->Play();

  AudioSource* clone = s->CloneInto(other);
  ASSERT_NE(clone, nullptr);
  ASSERT_NE(clone, s);
  EXPECT_EQ(clone->GameObject()->Parent(), other);
  EXPECT_EQ(clone->GameObject()->Name(), "sfx(Clone)");
  EXPECT_EQ(clone->GameObject()->Tag(), "Audio");
  EXPECT_EQ(clone->clip, half);
  EXPECT_FLOAT_EQ(clone->volume, 0.3f);
  EXPECT_TRUE(clone->loop);
  EXPECT_TRUE(clone->mute);
  EXPECT_FALSE(clone->IsPlaying()) << "a clone starts idle";
  EXPECT_TRUE(s->IsPlaying());

  // Without a parent the clone becomes a sibling.
  AudioSource* sibling = s->CloneInto(nullptr);
  ASSERT_NE(sibling, nullptr);
  EXPECT_EQ(sibling->GameObject()->Parent(), pool);
  // The original and the sibling; the first clone went under the other parent.
  EXPECT_EQ(pool->ChildCount(), 2u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheCloneJoinsTheScene) {
  AudioSource* s = MakeSource();
  // Set after the original joined the scene, so it is the clone, carrying the copied flag, that
  // starts by itself with no Play and no frame.
  s->playOnAwake = true;
  AudioSource* clone = s->CloneInto(nullptr);
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(clone->IsPlaying());
}

TEST_F(AudioSourceTest, DescribeStateNamesTheClipAndFlags) {
  AudioSource* s = MakeSource();
  s->mute = true;
  s->Play();
  nlohmann::ordered_json out;
  s->DescribeState(out);
  // The ordered JSON type keeps insertion order, so this comparison fixes the order of the keys as
  // well as their values.
  EXPECT_EQ(out.dump(), R"({"clip":"half","volume":1.0,"loop":false,"mute":true,"playing":true})");
}

// The same calls against SDL_mixer on the dummy audio driver.
class AudioDeviceTest : public AudioSourceTest {
 protected:
  void SetUp() override {
    AudioSourceTest::SetUp();
    if (!HasFatalFailure() && !OpenMixerOrSkip())
      return;
  }
};

TEST_F(AudioDeviceTest, VolumeAndMuteReachTheChannel) {
  AudioSource* s = MakeSource();
  s->loop = true;  // playing until Stop, however slow the machine
  s->volume = 0.5f;
  s->mute = true;
  s->Play();
  ASSERT_GE(s->Channel(), 0);
  EXPECT_NE(half->NativeChunk(), nullptr);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(AudioDevice::ChannelVolume(s->Channel()), 0);
  s->SetMute(false);
  EXPECT_EQ(AudioDevice::ChannelVolume(s->Channel()), 64);
  s->mute = true;  // a plain field write lands in the next Update
  scene.Frame(0.01);
  EXPECT_EQ(AudioDevice::ChannelVolume(s->Channel()), 0);
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioDeviceTest, LoopedClipKeepsPlayingUntilStopAndThroughPause) {
  AudioSource* s = MakeSource();
  s->loop = true;
  s->Play();
  AudioDevice::PauseAll(true);
  EXPECT_TRUE(s->IsPlaying()) << "paused still counts as playing";
  AudioDevice::PauseAll(false);
  EXPECT_TRUE(s->IsPlaying());
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioDeviceTest, ChannelsGrowWhenAllAreTakenAndAreReleasedOnDestroy) {
  int initial = AudioDevice::AllocatedChannels();
  std::vector<AudioSource*> sources;
  std::set<int> channels;
  // The inclusive bound makes one source more than there are channels: with 8 allocated, i runs
  // from 0 to 8 and the ninth source forces growth.
  for (int i = 0; i <= initial; ++i) {
    AudioSource* s = MakeSource("s" + std::to_string(i));
    // Looping keeps the earlier sources from ending and giving their channels back while later
    // ones start.
    s->loop = true;
    s->Play();
    channels.insert(s->Channel());
    sources.push_back(s);
  }
  EXPECT_GT(AudioDevice::AllocatedChannels(), initial);
  EXPECT_EQ(channels.size(), sources.size()) << "each source owns its channel";
  // The size check alone would accept a single source without a channel, since -1 is also a
  // distinct value in the set.
  EXPECT_EQ(channels.count(-1), 0u);
  for (AudioSource* s : sources)
    EXPECT_TRUE(s->IsPlaying());

  // Read before the destroy, after which this source's pointer may no longer be used.
  int freed = sources[3]->Channel();
  scene.Destroy(sources[3]->GameObject());
  scene.Frame(0.01);
  AudioSource* next = MakeSource("next");
  next->Play();
  EXPECT_EQ(next->Channel(), freed);
}

TEST_F(AudioDeviceTest, ClipLoadedWhileSilentPlaysOnceTheDeviceOpens) {
  // Undoes the opening done in SetUp, so that the clip below is loaded with no mixer to decode it
  // for.
  AudioDevice::Close();
  AudioClip::ClearCache();
  WriteWav(folder.Path(), "late");
  auto late = AudioClip::Load("late");
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->NativeChunk(), nullptr);
  ASSERT_TRUE(AudioDevice::Open());
  AudioSource* s = MakeSource();
  s->clip = late;
  s->loop = true;
  s->Play();
  EXPECT_NE(late->NativeChunk(), nullptr);
  EXPECT_TRUE(s->IsPlaying());
}

// The app opens the device after its first frame: what the scene asked for before then waits
// for it, however long the clip, and starts once it is open, muted if it was muted.
TEST_F(AudioSourceTest, SoundsAskedForBeforeALateOpenStartOnceItIs) {
  AudioDevice::OpenLater();
  AudioSource* music = MakeSource("music");
  music->loop = true;
  music->Play();
  AudioSource* muted = MakeSource("muted");
  muted->mute = true;
  muted->Play();
  AudioSource* stopped = MakeSource("stopped");
  stopped->Play();
  stopped->Stop();
  Run(7);  // longer than the half-second clip
  EXPECT_TRUE(muted->IsPlaying()) << "it waits for the device, so nothing is lost";
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_FALSE(stopped->IsPlaying());
  EXPECT_EQ(music->Channel(), -1);
  if (!OpenMixerOrSkip())
    return;
  EXPECT_NE(half->NativeChunk(), nullptr) << "the clips loaded meanwhile are made ready";
  Run(1);
  ASSERT_GE(music->Channel(), 0);
  ASSERT_GE(muted->Channel(), 0);
  EXPECT_EQ(Mix_Playing(music->Channel()), 1);
  // The dummy driver plays in real time, so on a slow machine the half-second clip may be over:
  // the channel's chunk says it started.
  EXPECT_EQ(Mix_GetChunk(muted->Channel()), half->NativeChunk());
  EXPECT_EQ(AudioDevice::ChannelVolume(muted->Channel()), 0);
  EXPECT_EQ(AudioDevice::ChannelVolume(music->Channel()), MIX_MAX_VOLUME);
  EXPECT_EQ(stopped->Channel(), -1);
  Mix_HaltChannel(muted->Channel());  // as if it had played to its end
  Run(1);
  EXPECT_EQ(Mix_Playing(muted->Channel()), 0) << "started once, not again every frame";
}

TEST_F(AudioSourceTest, ALateOpenThatFindsNoDeviceLeavesTheSoundsSilent) {
  // SDL reads the driver name when its audio starts, so it has to be in place before Open.
  const ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  AudioDevice::OpenLater();
  AudioSource* once = MakeSource("once");
  once->Play();
  AudioSource* looped = MakeSource("looped");
  looped->loop = true;
  looped->Play();
  Run(7);
  EXPECT_TRUE(once->IsPlaying());
  // The failed opening ends the wait, and the silent clock counts from Play: 0.7 s have passed,
  // more than the 0.5 s clip, so the single sound is over while the looped one goes on.
  EXPECT_FALSE(AudioDevice::Open());
  EXPECT_FALSE(once->IsPlaying()) << "silent, it ended half a second after its Play";
  Run(1);
  EXPECT_FALSE(once->IsPlaying());
  EXPECT_TRUE(looped->IsPlaying());
  EXPECT_EQ(looped->Channel(), -1);
}

// The app went to the background before its first frame: the device opens meanwhile, but no
// channel starts until the app is back; what was asked for then starts from its beginning, and
// what was stopped meanwhile never starts.
TEST_F(AudioSourceTest, ALateOpenWhileTheAppIsAwayStartsNothingUntilItIsBack) {
  AudioDevice::OpenLater();
  AudioSource* music = MakeSource("music");
  music->loop = true;
  music->Play();
  AudioSource* effect = MakeSource("effect");
  effect->Play();
  AudioSource* stopped = MakeSource("stopped");
  stopped->Play();
  AudioDevice::PauseAll(true);
  if (!OpenMixerOrSkip())
    return;
  Run(7);  // longer than the half-second clip
  EXPECT_EQ(Mix_Playing(-1), 0) << "no channel plays while the app is away";
  EXPECT_EQ(music->Channel(), -1);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(effect->IsPlaying()) << "it waits for the app, so nothing is lost";
  stopped->Stop();
  AudioDevice::PauseAll(false);
  Run(1);
  ASSERT_GE(music->Channel(), 0);
  ASSERT_GE(effect->Channel(), 0);
  EXPECT_EQ(Mix_Playing(music->Channel()), 1);
  EXPECT_EQ(Mix_GetChunk(effect->Channel()), half->NativeChunk()) << "started (and maybe over)";
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_EQ(stopped->Channel(), -1);
  EXPECT_FALSE(stopped->IsPlaying());
}

// Away with the device open: what plays is paused, and what is asked for meanwhile waits.
TEST_F(AudioDeviceTest, PlayWhileTheAppIsAwayWaitsForItToComeBack) {
  AudioSource* playing = MakeSource("playing");
  playing->loop = true;
  playing->Play();
  AudioDevice::PauseAll(true);
  EXPECT_EQ(Mix_Paused(playing->Channel()), 1);
  AudioSource* asked = MakeSource("asked");
  asked->loop = true;
  asked->Play();
  AudioSource* stopped = MakeSource("stopped");
  stopped->Play();
  Run(7);
  EXPECT_EQ(Mix_Playing(-1), 1) << "only the paused one holds a playing channel";
  EXPECT_EQ(asked->Channel(), -1);
  nlohmann::ordered_json state;
  asked->DescribeState(state);
  EXPECT_EQ(state["playing"], true);
  stopped->Stop();
  EXPECT_FALSE(stopped->IsPlaying());
  playing->Play();  // a restart while away waits too
  EXPECT_EQ(Mix_Playing(playing->Channel()), 0);
  EXPECT_TRUE(playing->IsPlaying());

  AudioDevice::PauseAll(false);
  Run(1);
  ASSERT_GE(asked->Channel(), 0);
  EXPECT_EQ(Mix_Playing(asked->Channel()), 1);
  EXPECT_EQ(Mix_Playing(playing->Channel()), 1);
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_EQ(stopped->Channel(), -1);
  EXPECT_EQ(Mix_Playing(-1), 2);
}

// Silent, the clock behaves as the mixer would: a clip asked for while the app is away plays
// its whole length once the app is back.
TEST_F(AudioSourceTest, SilentPlayWhileTheAppIsAwayRunsItsLengthOnceItIsBack) {
  AudioSource* s = MakeSource();
  AudioDevice::PauseAll(true);
  s->Play();
  Run(7);
  EXPECT_TRUE(s->IsPlaying());
  AudioDevice::PauseAll(false);
  Run(1);  // starts in this frame's Update
  Run(4);
  EXPECT_TRUE(s->IsPlaying());
  Run(1);
  EXPECT_FALSE(s->IsPlaying());
}

// Uses no fixture, so it closes the device itself. The single log line must cover two failed
// openings and both pause calls.
TEST(AudioDeviceOpen, WithoutADriverTheAppRunsSilentAndSaysSoOnce) {
  AudioDevice::Close();
  const ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  LogCapture log;
  EXPECT_FALSE(AudioDevice::Open());
  EXPECT_FALSE(AudioDevice::Open());
  EXPECT_FALSE(AudioDevice::IsOpen());
  AudioDevice::PauseAll(true);  // harmless when silent
  AudioDevice::PauseAll(false);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
  EXPECT_NE(log.Lines()[0].text.find("silent"), std::string::npos);
}

// A machine with a sound system but no card (ALSA without a device): the device can't open, and
// SDL's audio subsystem stays up, because quitting it waits for its device-watching thread.
TEST(AudioDeviceOpen, AFailedDeviceKeepsTheSubsystemSoTheStartIsNotHeldUp) {
  bool hasAlsa = false;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
    hasAlsa = hasAlsa || std::string(SDL_GetAudioDriver(i)) == "alsa";
  if (!hasAlsa)
    GTEST_SKIP() << "SDL was built without ALSA";
  AudioDevice::Close();
  const ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
  const bool opened = AudioDevice::Open();
  // Read before Close, which could itself change what is initialised.
  const bool subsystemUp = SDL_WasInit(SDL_INIT_AUDIO) != 0;
  AudioDevice::Close();
  // The skip comes after Close, so a device that did open is not left open for the next test.
  if (opened)
    GTEST_SKIP() << "this machine has a working ALSA device";
  EXPECT_TRUE(subsystemUp);
  EXPECT_FALSE(AudioDevice::IsOpen());
}

}  // namespace
}  // namespace tb
