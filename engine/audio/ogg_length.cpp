// The length of an Ogg Vorbis file from its pages: the sample rate from the identification
// header, the sample count from the last page's granule position.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace tb {

namespace {
uint64_t Le(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = v << 8 | p[i];
  return v;
}
}  // namespace

std::optional<double> OggLengthSeconds(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    return std::nullopt;
  const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  // First page: "OggS", a 27-byte header, its segment table, then the identification packet
  // "\x01vorbis", version (4 bytes), channels (1), sample rate (4).
  if (data.size() < 28 || std::string(data.begin(), data.begin() + 4) != "OggS")
    return std::nullopt;
  const size_t packet = 27 + data[26];
  if (data.size() < packet + 16 || data[packet] != 1 ||
      std::string(data.begin() + packet + 1, data.begin() + packet + 7) != "vorbis")
    return std::nullopt;
  const uint64_t rate = Le(&data[packet + 12], 4);
  if (rate == 0)
    return std::nullopt;
  // The last page's granule position is the number of samples up to its end.
  for (size_t i = data.size() - 27 + 1; i-- > 0;) {
    if (data[i] == 'O' && data[i + 1] == 'g' && data[i + 2] == 'g' && data[i + 3] == 'S') {
      const uint64_t granule = Le(&data[i + 6], 8);
      if (granule == ~uint64_t{0})
        continue;  // a page on which no packet ends
      return static_cast<double>(granule) / static_cast<double>(rate);
    }
  }
  return std::nullopt;
}

}  // namespace tb
