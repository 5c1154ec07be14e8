// Long clips (music) decode on a worker thread: playing one starts its channel once the decode
// is done, and stopping, closing the device or a broken file meanwhile leave nothing behind.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/scene.h"
#include "tests/audio/audio_state.h"
#include "tests/audio/wav_file.h"
#include "tests/engine/log_capture.h"

namespace tb {
namespace {

// About 400 KB of 22 kHz mono, which the mixer resamples: big enough to decode in the background.
const WavFormat kLong{1, 22050, 16, 200000, "", 0};

class BackgroundDecodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAudio(folder.Path());
    OpenMixerOrSkip();
  }
  void TearDown() override { ResetAudio({}); }
  AudioSource* MakeSource(std::shared_ptr<AudioClip> clip) {
    auto* s = scene.CreateObject("music")->AddComponent<AudioSource>();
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

TEST_F(BackgroundDecodeTest, LongClipPlaysOnceDecodedAndCountsAsPlayingMeanwhile) {
  WriteWav(folder.Path(), "music", kLong);
  auto music = AudioClip::Load("music");
  ASSERT_NE(music, nullptr);
  EXPECT_NEAR(music->LengthSeconds(), 200000.0 / 22050, 1e-9);
  AudioSource* s = MakeSource(music);
  s->Play();
  ASSERT_GE(s->Channel(), 0);
  EXPECT_TRUE(s->IsPlaying()) << "playing from Play on, decoded or not";
  FramesUntilDecoded(*music);
  ASSERT_NE(music->NativeChunk(), nullptr);
  EXPECT_EQ(Mix_Playing(s->Channel()), 1) << "the channel started once the chunk was ready";
  EXPECT_TRUE(s->IsPlaying());
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(Mix_Playing(s->Channel()), 0);
}

TEST_F(BackgroundDecodeTest, ShippedMusicDecodesOnTheWorkerAndEffectsOnTheSpot) {
  // The build tree's Ogg files: an eight-second loop is a small file, yet a long decode.
  SetDataRoot(TB_BINARY_DIR);
  auto music = AudioClip::Load("menu_music");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->Decoding()) << "the loop would be decoded before the first frame";
  auto win = AudioClip::Load("win");
  ASSERT_NE(win, nullptr);
  EXPECT_FALSE(win->Decoding());
  EXPECT_NE(win->NativeIfReady(), nullptr);
  EXPECT_NE(music->LoadNative(), nullptr);  // waits for the worker
  EXPECT_FALSE(music->Decoding());
}

// The app's start: the music is loaded and asked for before the device opens.
TEST_F(BackgroundDecodeTest, MusicAskedForBeforeALateOpenDecodesAndPlaysOnceItIs) {
  AudioDevice::Close();
  AudioDevice::OpenLater();
  WriteWav(folder.Path(), "music", kLong);
  auto music = AudioClip::Load("music");
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(music->Decoding()) << "nothing to decode for before the device";
  AudioSource* s = MakeSource(music);
  s->Play();
  ASSERT_TRUE(AudioDevice::Open());
  EXPECT_TRUE(music->Decoding()) << "the decode starts as the device opens";
  FramesUntilDecoded(*music);
  ASSERT_GE(s->Channel(), 0);
  EXPECT_EQ(Mix_Playing(s->Channel()), 1);
}

TEST_F(BackgroundDecodeTest, StoppedBeforeTheDecodeEndsStaysSilentAndLoadNativeWaits) {
  WriteWav(folder.Path(), "music", kLong);
  auto music = AudioClip::Load("music");
  ASSERT_NE(music, nullptr);
  AudioSource* s = MakeSource(music);
  s->Play();
  s->Stop();
  EXPECT_NE(music->LoadNative(), nullptr) << "LoadNative waits for the worker";
  EXPECT_FALSE(music->Decoding());
  scene.Frame(0.01);
  EXPECT_EQ(Mix_Playing(s->Channel()), 0);
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(BackgroundDecodeTest, ClosingTheDeviceOrDroppingTheClipMidDecodeFreesItsChunk) {
  WriteWav(folder.Path(), "a", kLong);
  WriteWav(folder.Path(), "b", kLong);
  auto a = AudioClip::Load("a");
  ASSERT_NE(a, nullptr);
  AudioClip::ClearCache();  // b's clip is destroyed while its worker runs
  ASSERT_NE(AudioClip::Load("b"), nullptr);
  AudioClip::ClearCache();
  AudioDevice::Close();  // a's worker is waited for and its chunk freed (the leak check sees it)
  EXPECT_FALSE(a->Decoding());
  EXPECT_EQ(a->NativeChunk(), nullptr);
}

TEST_F(BackgroundDecodeTest, UndecodableLongClipIsReportedOnceAndPlaysSilently) {
  std::string bytes = WavBytes(kLong);
  bytes[20] = 0x55;  // a compressed format the mixer cannot read; the header still gives a length
  std::filesystem::create_directories(folder.Path() / "assets" / "sounds");
  WriteBytes(folder.Path() / "assets" / "sounds" / "odd.wav", bytes);
  LogCapture log;
  auto odd = AudioClip::Load("odd");
  ASSERT_NE(odd, nullptr);
  AudioSource* s = MakeSource(odd);
  s->Play();
  FramesUntilDecoded(*odd);
  scene.Frame(0.01);
  EXPECT_EQ(odd->NativeChunk(), nullptr);
  EXPECT_EQ(odd->LoadNative(), nullptr) << "not tried again";
  EXPECT_TRUE(s->IsPlaying()) << "a looped clip runs on the simulated clock";
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("odd"), std::string::npos);
}

}  // namespace
}  // namespace tb
