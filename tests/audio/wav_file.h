// Writes small PCM WAV files for the audio tests, with optional extra chunks before the samples.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/engine/temp_folder.h"

namespace tb {

struct WavFormat {
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bits = 16;
  uint32_t frames = 4000;  // sample frames: 0.5 s at the defaults
  std::string extraChunk;  // a chunk id to place before the data chunk (e.g. "LIST"), or empty
  uint32_t extraSize = 0;  // its payload size (odd sizes are padded, as RIFF requires)
};

inline std::string WavBytes(const WavFormat& w) {
  auto le16 = [](std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>(v >> 8);
  };
  auto le32 = [](std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i)
      s += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  uint16_t block = static_cast<uint16_t>(w.channels * w.bits / 8);
  uint32_t dataSize = w.frames * block;
  std::string body = "WAVE";
  body += "fmt ";
  le32(body, 16);
  le16(body, 1);  // PCM
  le16(body, w.channels);
  le32(body, w.rate);
  le32(body, w.rate * block);
  le16(body, block);
  le16(body, w.bits);
  if (!w.extraChunk.empty()) {
    body += w.extraChunk;
    le32(body, w.extraSize);
    body += std::string(w.extraSize + (w.extraSize & 1), 'x');
  }
  body += "data";
  le32(body, dataSize);
  body += std::string(dataSize, '\0');
  std::string out = "RIFF";
  le32(out, static_cast<uint32_t>(body.size()));
  return out + body;
}

// Writes <root>/assets/sounds/<name>.wav.
inline void WriteWav(const std::filesystem::path& root, const std::string& name,
                     const WavFormat& format = {}) {
  std::filesystem::create_directories(root / "assets" / "sounds");
  WriteBytes(root / "assets" / "sounds" / (name + ".wav"), WavBytes(format));
}

}  // namespace tb
