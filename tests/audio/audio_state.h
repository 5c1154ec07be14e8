// The audio state each audio test starts from and leaves behind: a closed device, no clip loaded,
// and, for the tests that play through the mixer, SDL's dummy driver.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/assets.h"

namespace tb {

// Closes the device, brings the app back and forgets every loaded clip; clips load from
// `dataRoot` from now on.
inline void ResetAudio(const std::filesystem::path& dataRoot) {
  AudioDevice::PauseAll(false);
  AudioDevice::Close();
  AudioClip::ClearCache();
  SetDataRoot(dataRoot);
}

// Opens the device on the dummy driver (unless SDL_AUDIODRIVER names another). Where no driver
// opens it marks the test skipped and returns false; a test body then returns at once:
//   if (!OpenMixerOrSkip()) return;
// (GTEST_SKIP leaves only this helper; from a fixture's SetUp the body is not run.)
[[nodiscard]] inline bool OpenMixerOrSkip() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (AudioDevice::Open())
    return true;
  []() { GTEST_SKIP() << "no audio driver here"; }();
  return false;
}

}  // namespace tb
