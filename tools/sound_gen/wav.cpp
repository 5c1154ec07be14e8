// Mono 16-bit PCM WAV writer, little-endian by hand so the host's byte order does not matter.
#include "wav.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace tb::soundgen {
namespace {

void Put(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const Samples& samples, int rate) {
  const auto data_bytes = static_cast<uint32_t>(samples.size() * 2);
  std::string out;
  out.reserve(44 + data_bytes);
  out += "RIFF";
  Put(out, 36 + data_bytes, 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);                               // fmt chunk size
  Put(out, 1, 2);                                // PCM
  Put(out, 1, 2);                                // mono
  Put(out, static_cast<uint32_t>(rate), 4);      // sample rate
  Put(out, static_cast<uint32_t>(rate) * 2, 4);  // byte rate
  Put(out, 2, 2);                                // block align
  Put(out, 16, 2);                               // bits per sample
  out += "data";
  Put(out, data_bytes, 4);
  for (float v : samples) {
    const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    Put(out, static_cast<uint32_t>(static_cast<int16_t>(q)) & 0xFFFF, 2);
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace tb::soundgen
