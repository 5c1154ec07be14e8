// Writes a mono 16-bit PCM WAV file.
#pragma once

#include <filesystem>

#include "synth.h"

namespace tb::soundgen {

// Samples are clamped to [-1, 1]. Returns false if the file could not be written.
bool WriteWav(const std::filesystem::path& path, const Samples& samples, int rate);

}  // namespace tb::soundgen
