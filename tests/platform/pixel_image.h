// PixelImage: a PNG read back through SDL_image as ARGB8888, sampled in our screen coordinates.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "engine/core/math.h"

namespace tb::test {

// Loads an image into a 32-bit surface so that a test can sample its pixels, compare them with an
// expected colour within a tolerance and print the ones that differ.
struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

class PixelImage {
 public:
  explicit PixelImage(const std::string& path) {
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
      // One fixed format lets At unpack with constant shifts. If loading or converting fails,
      // surface_ is null and only Ok may be called.
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~PixelImage() {
    if (surface_)
      SDL_FreeSurface(surface_);
  }
  PixelImage(const PixelImage&) = delete;
  PixelImage& operator=(const PixelImage&) = delete;

  bool Ok() const { return surface_ != nullptr; }
  int Width() const { return surface_->w; }
  int Height() const { return surface_->h; }
  // Row 0 of the image is the top; y here is ours (origin bottom left).
  Rgba At(float x, float y) const {
    // Nothing is clamped: at height 100, y = 0.9 reads row 99, but y = 100 gives row -1.
    int px = static_cast<int>(x), row = surface_->h - 1 - static_cast<int>(y);
    // Pitch is in bytes and may include padding, so rows are not stepped by width.
    Uint32 v = static_cast<const Uint32*>(surface_->pixels)[row * (surface_->pitch / 4) + px];
    return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255),
            static_cast<int>(v & 255), static_cast<int>(v >> 24)};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

// Alpha is not compared.
inline bool Near(Rgba p, Color c, int tolerance = 8) {
  // Rounds to nearest, so 0.5 becomes 128.
  auto ch = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
  return std::abs(p.r - ch(c.r)) <= tolerance && std::abs(p.g - ch(c.g)) <= tolerance &&
         std::abs(p.b - ch(c.b)) <= tolerance;
}

inline std::string Describe(Rgba p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) +
         ", " + std::to_string(p.a) + ")";
}

}  // namespace tb::test
