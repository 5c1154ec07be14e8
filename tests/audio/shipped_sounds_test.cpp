// The sounds as the app ships them: the build tree holds an Ogg Vorbis file for each WAV the
// sources hold (and no WAV), and each loads with the WAV's length and decodes through the mixer.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/assets.h"
#include "tests/audio/audio_state.h"
#include "tests/engine/log_capture.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

class ShippedSoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAudio(TB_BINARY_DIR);
    if (!OpenMixerOrSkip())
      return;
  }
  void TearDown() override { ResetAudio({}); }
};

TEST_F(ShippedSoundsTest, EachSourceWavShipsAsAnOggThatDecodes) {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
  const double bytesPerSecond = rate * channels * (SDL_AUDIO_BITSIZE(format) / 8.0);

  int sounds = 0;
  LogCapture log;
  for (const auto& entry : fs::directory_iterator(fs::path(TB_SOURCE_DIR) / "assets" / "sounds")) {
    if (entry.path().extension() != ".wav")
      continue;
    ++sounds;
    const std::string name = entry.path().stem().string();
    EXPECT_FALSE(fs::exists(AssetPath("sounds/" + name + ".wav"))) << name;
    ASSERT_TRUE(fs::exists(AssetPath("sounds/" + name + ".ogg"))) << name;
    const std::optional<double> wavLength = WavLengthSeconds(entry.path());
    ASSERT_TRUE(wavLength) << name;

    std::shared_ptr<AudioClip> clip = AudioClip::Load(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_NEAR(clip->LengthSeconds(), *wavLength, 0.005) << name;
    auto* chunk = static_cast<Mix_Chunk*>(clip->LoadNative());
    ASSERT_NE(chunk, nullptr) << name;
    EXPECT_NEAR(chunk->alen / bytesPerSecond, *wavLength, 0.05) << name;
  }
  EXPECT_GE(sounds, 10);
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
}  // namespace tb
