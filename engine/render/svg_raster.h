// Rasterising an SVG file into RGBA pixels in memory, at its natural size, for tools and tests
// that compare pictures (the app itself draws sprites through SpriteCache).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tb {

struct RgbaPixels {
  int width = 0;
  int height = 0;
  // Row by row from the top, four bytes a pixel: red, green, blue, alpha.
  std::vector<uint8_t> bytes;

  // Pixel (x, y) counted from the top left: r, g, b, a.
  const uint8_t* At(int x, int y) const {
    return bytes.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
  }
};

// False, with the reason in `error`, when the file is missing or is not a readable SVG whose root
// states its width and height in pixels.
bool RasteriseSvgFile(const std::filesystem::path& file, RgbaPixels& out, std::string* error);
// The same for SVG text, named `source` in the reason.
bool RasteriseSvgText(const std::string& svg, const std::string& source, RgbaPixels& out,
                      std::string* error);

}  // namespace tb
