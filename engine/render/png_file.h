// Writing a picture as a PNG file that is either whole or reported as not written, and reading
// one back as plain pixels (screen audits measure screenshots).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace tb {

// Encodes `surface` as PNG in memory, then writes every byte to `path` and closes it, checking
// each step (a full disk shows only in a short write or at close). False, with the reason in
// `error`, when any step fails.
bool WritePngFile(SDL_Surface* surface, const std::string& path, std::string* error);

// A picture as 8-bit RGBA pixels, row by row from the top.
struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  // The pixel at (x, y), y from the top; both must be inside the picture.
  const std::uint8_t* At(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                 4];
  }
};

// Reads a PNG (or any format SDL_image reads) into `out`. False, with the reason, when it cannot.
bool ReadPictureFile(const std::string& path, RgbaPicture& out, std::string* error);

}  // namespace tb
