// Loading clips: length from the WAV header, caching by name, and missing or broken files.
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/assets.h"
#include "tests/audio/wav_file.h"
#include "tests/engine/log_capture.h"

namespace tb {
namespace {

// Checks what loading a clip gives when no audio device is open. The fixture's tests write files
// under a temporary data root and load them by name, while the last test passes a path straight to
// the length reader. The clip cache and the data root outlive a test, so both are reset around
// each fixture test.
class AudioClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioDevice::Close();
    AudioClip::ClearCache();
    SetDataRoot(folder.Path());
  }
  // This runs before the fixture's members are destroyed, so the data root stops pointing at the
  // folder before the folder object goes.
  void TearDown() override {
    AudioClip::ClearCache();
    SetDataRoot({});
  }
  TempFolder folder;
};

// The length is samples per channel divided by the rate: 4000 / 8000 is 0.5 s. Stereo does not
// halve or double it, as 11025 / 44100 is 0.25 s.
TEST_F(AudioClipTest, LengthComesFromTheHeader) {
  struct Case {
    const char* name;
    WavFormat format;
    double seconds;
  };
  const Case cases[] = {
      {"mono16", {1, 8000, 16, 4000, "", 0}, 0.5},
      {"stereo16", {2, 44100, 16, 11025, "", 0}, 0.25},
      {"mono8", {1, 22050, 8, 22050, "", 0}, 1.0},
      // A metadata chunk of odd size sits between the format and the samples.
      {"withlist", {1, 8000, 16, 8000, "LIST", 7}, 1.0},
  };
  for (const Case& c : cases) {
    WriteWav(folder.Path(), c.name, c.format);
    auto clip = AudioClip::Load(c.name);
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_EQ(clip->Name(), c.name);
    EXPECT_NEAR(clip->LengthSeconds(), c.seconds, 1e-9) << c.name;
    EXPECT_EQ(clip->NativeChunk(), nullptr) << "no device, no chunk";
  }
}

TEST_F(AudioClipTest, CachedByName) {
  WriteWav(folder.Path(), "click");
  auto first = AudioClip::Load("click");
  ASSERT_NE(first, nullptr);
  // Shared pointers compare by address, so this asks for the same clip object, not an equal one.
  EXPECT_EQ(AudioClip::Load("click"), first);
}

// Three rounds over two bad names give two errors, not six, in the order the names were first
// loaded.
TEST_F(AudioClipTest, MissingOrBrokenFilesGiveNullAndAreReportedOncePerName) {
  std::filesystem::create_directories(folder.Path() / "assets" / "sounds");
  WriteBytes(folder.Path() / "assets" / "sounds" / "junk.wav", "not a riff file at all");
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(AudioClip::Load("absent"), nullptr);
    EXPECT_EQ(AudioClip::Load("junk"), nullptr);
  }
  auto errors = log.Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("absent"), std::string::npos);
  EXPECT_NE(errors[1].find("junk"), std::string::npos);
}

// The header still announces 4000 samples of 2 bytes, 8000 bytes in all. With 4000 bytes cut off,
// 2000 samples remain, and at 8000 Hz they last 0.25 s.
TEST(WavLength, TruncatedSamplesCountOnlyWhatTheFileHolds) {
  TempFolder folder;
  std::string bytes = WavBytes({1, 8000, 16, 4000, "", 0});
  bytes.resize(bytes.size() - 4000);  // half the samples cut off
  WriteBytes(folder / "cut.wav", bytes);
  auto length = WavLengthSeconds(folder / "cut.wav");
  ASSERT_TRUE(length.has_value());
  EXPECT_NEAR(*length, 0.25, 1e-9);
  EXPECT_FALSE(WavLengthSeconds(folder / "nothing.wav").has_value());
}

}  // namespace
}  // namespace tb
