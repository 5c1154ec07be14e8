// Long clips (music) stream through the mixer's one music stream: nothing is decoded whole, and
// volume, mute, pause, stop and the device's closing reach the stream. A second long clip asked
// for while the stream is taken is decoded on a worker thread and played on a channel; stopping,
// closing the device or a broken file meanwhile leave nothing behind.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/music_stream.h"
#include "engine/core/assets.h"
#include "engine/core/scene.h"
#include "tests/audio/audio_state.h"
#include "tests/audio/wav_file.h"
#include "tests/engine/log_capture.h"

namespace tb {
namespace {

// About 400 KB of 22 kHz mono, which the mixer resamples: a long clip.
const WavFormat kLong{1, 22050, 16, 200000, "", 0};

class LongClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAudio(folder.Path());
    if (!OpenMixerOrSkip())
      return;
  }
  void TearDown() override { ResetAudio({}); }
  std::shared_ptr<AudioClip> LoadLong(const std::string& name) {
    WriteWav(folder.Path(), name, kLong);
    return AudioClip::Load(name);
  }
  AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, const std::string& name = "music") {
    auto* s = scene.CreateObject(name)->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->loop = true;
    return s;
  }
  // Runs frames until the clip's decode is over (bounded, so a hang fails instead of blocking).
  void FramesUntilDecoded(const AudioClip& clip) {
    for (int i = 0; i < 2000 && clip.Decoding(); ++i) {
      scene.Frame(0.01);
      SDL_Delay(5);
    }
    ASSERT_FALSE(clip.Decoding()) << "the decode never finished";
    scene.Frame(0.01);
  }
  TempFolder folder;
  Scene scene;
};

TEST_F(LongClipTest, ALongLoopStreamsAndVolumeMutePauseAndStopReachTheStream) {
  auto music = LoadLong("music");
  ASSERT_NE(music, nullptr);
  EXPECT_NEAR(music->LengthSeconds(), 200000.0 / 22050, 1e-9);
  EXPECT_TRUE(music->Streams());
  EXPECT_FALSE(music->Decoding()) << "a streamed clip is not decoded at load";
  AudioSource* s = MakeSource(music);
  s->volume = 0.5f;
  s->Play();
  EXPECT_TRUE(s->Streaming());
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(MusicStream::Volume(), 64);
  EXPECT_EQ(s->Channel(), -1) << "no channel taken for it";
  EXPECT_EQ(music->NativeChunk(), nullptr);
  EXPECT_FALSE(music->Decoding());
  EXPECT_TRUE(s->IsPlaying());

  s->SetMute(true);
  EXPECT_EQ(MusicStream::Volume(), 0);
  s->SetMute(false);
  s->volume = 0.25f;  // a plain field write lands in the next Update
  scene.Frame(0.01);
  EXPECT_EQ(MusicStream::Volume(), 32);

  AudioDevice::PauseAll(true);
  EXPECT_EQ(Mix_PausedMusic(), 1);
  EXPECT_TRUE(s->IsPlaying()) << "paused still counts as playing";
  AudioDevice::PauseAll(false);
  EXPECT_EQ(Mix_PausedMusic(), 0);
  for (int i = 0; i < 3; ++i)
    scene.Frame(5);  // the clock passes the clip's length: the mixer answers, not the clock
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(Mix_PlayingMusic(), 1);

  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(MusicStream::Owner(), nullptr) << "the stream is free again";
  EXPECT_EQ(music->NativeChunk(), nullptr);
}

TEST_F(LongClipTest, ASecondLongLoopAtOnceIsDecodedOntoAChannelAndBothPlay) {
  auto a = LoadLong("a");
  auto b = LoadLong("b");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  AudioSource* first = MakeSource(a, "first");
  AudioSource* second = MakeSource(b, "second");
  first->Play();
  second->Play();
  ASSERT_TRUE(first->Streaming());
  EXPECT_FALSE(second->Streaming());
  ASSERT_GE(second->Channel(), 0);
  EXPECT_TRUE(second->IsPlaying()) << "playing from Play on, decoded or not";
  FramesUntilDecoded(*b);
  ASSERT_NE(b->NativeChunk(), nullptr);
  EXPECT_EQ(Mix_Playing(second->Channel()), 1) << "the channel started once the chunk was ready";
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(a->NativeChunk(), nullptr);

  // The same clip twice: the stream is taken, so the second copy decodes too.
  AudioSource* again = MakeSource(a, "again");
  again->Play();
  EXPECT_FALSE(again->Streaming());
  FramesUntilDecoded(*a);
  EXPECT_EQ(Mix_Playing(again->Channel()), 1);

  // Each source stops only what it plays.
  second->Stop();
  again->Stop();
  EXPECT_TRUE(first->IsPlaying());
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  second->Play();
  EXPECT_FALSE(second->Streaming()) << "the stream is still the first source's";
  EXPECT_EQ(Mix_Playing(second->Channel()), 1);
  first->Stop();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(Mix_Playing(second->Channel()), 1);
  EXPECT_TRUE(second->IsPlaying());
  again->Play();
  EXPECT_TRUE(again->Streaming()) << "a free stream is taken again";
}

TEST_F(LongClipTest, AClipPlayedOnceEndsAndFreesTheStreamForTheNext) {
  WriteWav(folder.Path(), "short_long", {1, 22050, 16, 35280, "", 0});  // 1.6 s, just long
  auto once = AudioClip::Load("short_long");
  auto loop = LoadLong("loop");
  ASSERT_NE(once, nullptr);
  ASSERT_TRUE(once->Streams());
  AudioSource* first = MakeSource(once, "once");
  first->loop = false;
  first->Play();
  ASSERT_TRUE(first->Streaming());
  for (int i = 0; i < 200 && Mix_PlayingMusic(); ++i)
    SDL_Delay(50);  // the dummy driver plays in real time
  EXPECT_EQ(Mix_PlayingMusic(), 0) << "it never ended";
  EXPECT_FALSE(first->IsPlaying());
  AudioSource* next = MakeSource(loop, "next");
  next->Play();
  EXPECT_TRUE(next->Streaming()) << "an ended stream is free";
  EXPECT_FALSE(first->IsPlaying());
  first->Stop();
  EXPECT_EQ(Mix_PlayingMusic(), 1) << "stopping an ended source leaves the next one's stream";
}

TEST_F(LongClipTest, ShippedMusicStreamsAndEffectsLoadOnTheSpot) {
  // The build tree's Ogg files: a sixteen-second loop is a small file, yet a long decode.
  SetDataRoot(TB_BINARY_DIR);
  auto music = AudioClip::Load("menu_music");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->Streams());
  EXPECT_FALSE(music->Decoding());
  auto win = AudioClip::Load("win");
  ASSERT_NE(win, nullptr);
  EXPECT_FALSE(win->Streams());
  EXPECT_NE(win->NativeChunk(), nullptr);
  AudioSource* s = MakeSource(music);
  s->Play();
  EXPECT_TRUE(s->Streaming());
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(music->NativeChunk(), nullptr);
}

// The app's start: the music is loaded and asked for before the device opens, and the app may
// be away by then: the stream then starts only once the app is back.
TEST_F(LongClipTest, MusicAskedForBeforeALateOpenStreamsOnceItIsAndTheAppIsBack) {
  for (bool away : {false, true}) {
    AudioDevice::Close();
    AudioClip::ClearCache();
    AudioDevice::OpenLater();
    auto music = LoadLong("music");
    ASSERT_NE(music, nullptr);
    AudioSource* s = MakeSource(music);
    s->Play();
    EXPECT_FALSE(music->Decoding()) << "nothing to decode for before the device";
    EXPECT_TRUE(s->IsPlaying());
    if (away)
      AudioDevice::PauseAll(true);
    ASSERT_TRUE(AudioDevice::Open());
    EXPECT_FALSE(music->Decoding()) << "the device's opening decodes no long clip";
    scene.Frame(0.01);
    EXPECT_EQ(s->Streaming(), !away);
    EXPECT_EQ(Mix_PlayingMusic(), away ? 0 : 1) << "nothing streams while the app is away";
    EXPECT_TRUE(s->IsPlaying()) << away;
    AudioDevice::PauseAll(false);
    scene.Frame(0.01);
    EXPECT_TRUE(s->Streaming()) << away;
    EXPECT_EQ(Mix_PlayingMusic(), 1) << away;
    EXPECT_EQ(Mix_PausedMusic(), 0) << away;
    s->Stop();
  }
}

// Run under the leak check: a stream or chunk left behind shows there.
TEST_F(LongClipTest, ClosingTheDeviceOrLosingTheSourceFreesTheStream) {
  auto music = LoadLong("music");
  ASSERT_NE(music, nullptr);
  AudioSource* s = MakeSource(music);
  s->Play();
  ASSERT_TRUE(s->Streaming());
  AudioDevice::Close();
  EXPECT_EQ(MusicStream::Owner(), nullptr);
  EXPECT_FALSE(s->Streaming());
  EXPECT_TRUE(s->IsPlaying()) << "a looped clip runs on the simulated clock";
  ASSERT_TRUE(AudioDevice::Open());
  AudioSource* other = MakeSource(music, "other");
  other->Play();
  ASSERT_TRUE(other->Streaming());
  s->Stop();  // its stream went with the old device: the new one's is not touched
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_TRUE(other->IsPlaying());
  scene.Destroy(other->GameObject());
  scene.Frame(0.01);
  EXPECT_EQ(Mix_PlayingMusic(), 0) << "a destroyed source's stream stops";
  EXPECT_EQ(MusicStream::Owner(), nullptr);

  // A source on an object that never joined a scene goes without being disabled first.
  std::shared_ptr<SceneObject> loose = SceneObject::Create("loose");
  auto* looseSource = loose->AddComponent<AudioSource>();
  looseSource->clip = music;
  looseSource->loop = true;
  looseSource->Play();
  ASSERT_TRUE(looseSource->Streaming());
  loose.reset();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(MusicStream::Owner(), nullptr) << "no owner left behind that a new source could match";
}

TEST_F(LongClipTest, StoppedBeforeTheDecodeEndsStaysSilentAndLoadNativeWaits) {
  auto music = LoadLong("music");
  auto taken = LoadLong("taken");
  ASSERT_NE(music, nullptr);
  MakeSource(taken, "stream")->Play();
  AudioSource* s = MakeSource(music);
  s->Play();
  EXPECT_TRUE(music->Decoding());
  s->Stop();
  EXPECT_NE(music->LoadNative(), nullptr) << "LoadNative waits for the worker";
  EXPECT_FALSE(music->Decoding());
  scene.Frame(0.01);
  EXPECT_EQ(Mix_Playing(s->Channel()), 0);
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(LongClipTest, ClosingTheDeviceOrDroppingTheClipMidDecodeFreesItsChunk) {
  auto a = LoadLong("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->NativeIfReady(), nullptr);
  EXPECT_TRUE(a->Decoding());
  auto b = LoadLong("b");
  ASSERT_NE(b, nullptr);
  b->NativeIfReady();
  AudioClip::ClearCache();
  b.reset();             // b's clip is destroyed while its worker runs
  AudioDevice::Close();  // a's worker is waited for and its chunk freed (the leak check sees it)
  EXPECT_FALSE(a->Decoding());
  EXPECT_EQ(a->NativeChunk(), nullptr);
}

TEST_F(LongClipTest, UnreadableLongClipIsReportedOnceAndPlaysSilently) {
  std::string bytes = WavBytes(kLong);
  bytes[20] = 0x55;  // a compressed format the mixer cannot read; the header still gives a length
  std::filesystem::create_directories(folder.Path() / "assets" / "sounds");
  WriteBytes(folder.Path() / "assets" / "sounds" / "odd.wav", bytes);
  LogCapture log;
  auto odd = AudioClip::Load("odd");
  ASSERT_NE(odd, nullptr);
  AudioSource* s = MakeSource(odd);
  s->Play();
  scene.Frame(0.01);
  s->Play();
  scene.Frame(0.01);
  EXPECT_FALSE(s->Streaming());
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(odd->NativeChunk(), nullptr);
  EXPECT_EQ(odd->LoadNative(), nullptr) << "not tried again";
  EXPECT_TRUE(s->IsPlaying()) << "a looped clip runs on the simulated clock";
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("odd"), std::string::npos);
}

}  // namespace
}  // namespace tb
