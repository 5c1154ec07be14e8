// Large sprites are rasterised a band of rows at a time: which roots can be cut, and bands put
// back together giving the whole picture for every sprite the app ships.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/svg_root.h"
#include "tests/platform/shipped_svgs.h"

namespace tb::test {
namespace {

SDL_Surface* Rasterise(const std::string& svg, int width) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, 0);
  SDL_RWclose(rw);
  return surface;
}

TEST(SvgBandsTest, CutsOnlyRootsWithPixelSizesAndOneScale) {
  struct Case {
    const char* root;
    int width;
    bool cuts;
    int height;
  };
  const Case cases[] = {
      {R"(<svg width="100" height="50">)", 200, true, 100},
      {R"(<svg width="100" height="50" viewBox="0 0 100 50">)", 50, true, 25},
      {R"(<svg width="100px" height="50" viewBox="10,20,20,10">)", 300, true, 150},
      {R"(<svg width="100" height="50" viewBox="0 0 100 100">)", 100, false, 0},
      {R"(<svg width="100" height="50" preserveAspectRatio="none">)", 100, false, 0},
      {R"(<svg width="100mm" height="50mm">)", 100, false, 0},
      {R"(<svg viewBox="0 0 100 50">)", 100, false, 0},
      {R"(<svg width="100" height="50" viewBox="0 0 100">)", 100, false, 0},
      {R"(<svg width="100" height="50">)", 0, false, 0},
  };
  for (const Case& c : cases) {
    SvgBands bands;
    const std::string svg = std::string(c.root) + "<rect width=\"9\" height=\"9\"/></svg>";
    ASSERT_EQ(bands.Init(svg, c.width), c.cuts) << c.root;
    if (c.cuts) {
      EXPECT_EQ(bands.Height(), c.height) << c.root;
    }
  }
}

// Rows of `rows` at a time from `svg` at `width`, stacked, against the whole raster: the same
// size and the same picture, compared as it shows (colour times coverage). The whole raster is
// the less exact one: the rasteriser steps each edge down the rows with a rounding that drifts
// (up to a pixel over a long steep edge), where a band starts afresh. So steep edges may differ
// by part of a pixel's coverage, in few pixels; a row put in the wrong place would differ by
// whole pixels along every flat edge.
void ExpectBandsMakeTheWhole(const std::string& svg, int width, int rows, const std::string& name) {
  SvgBands bands;
  ASSERT_TRUE(bands.Init(svg, width)) << name;
  SDL_Surface* whole = Rasterise(svg, width);
  ASSERT_NE(whole, nullptr) << name;
  ASSERT_EQ(bands.Height(), whole->h) << name;
  std::vector<uint8_t> stacked(static_cast<size_t>(whole->w) * whole->h * 4);
  for (int first = 0; first < bands.Height(); first += rows) {
    const int n = std::min(rows, bands.Height() - first);
    SDL_Surface* band = Rasterise(bands.Band(first, n), width);
    ASSERT_NE(band, nullptr) << name << " rows from " << first;
    ASSERT_EQ(band->w, whole->w) << name;
    ASSERT_EQ(band->h, n) << name << " rows from " << first;
    for (int y = 0; y < n; ++y)
      std::memcpy(stacked.data() + (static_cast<size_t>(first + y) * whole->w) * 4,
                  static_cast<const uint8_t*>(band->pixels) + static_cast<size_t>(y) * band->pitch,
                  static_cast<size_t>(whole->w) * 4);
    SDL_FreeSurface(band);
  }
  int wrong = 0, edgy = 0;
  for (int y = 0; y < whole->h; ++y)
    for (int x = 0; x < whole->w; ++x) {
      const uint8_t* a = static_cast<const uint8_t*>(whole->pixels) +
                         static_cast<size_t>(y) * whole->pitch + static_cast<size_t>(x) * 4;
      const uint8_t* b = stacked.data() + (static_cast<size_t>(y) * whole->w + x) * 4;
      int d = std::abs(a[3] - b[3]);
      for (int k = 0; k < 3; ++k)
        d = std::max(d, std::abs(a[k] * a[3] / 255 - b[k] * b[3] / 255));
      edgy += d > 8;
      if (d > 96 && ++wrong <= 3)
        ADD_FAILURE() << name << " pixel " << x << "," << y << " differs by " << d;
    }
  EXPECT_EQ(wrong, 0) << name;
  EXPECT_LE(edgy, whole->w * whole->h / 50) << name << ": too many pixels differ";
  SDL_FreeSurface(whole);
}

TEST(SvgBandsTest, BandsPutTogetherMakeTheWholePictureOfEveryShippedSprite) {
  int checked = 0;
  for (const ShippedSvg& sprite : ShippedSvgs()) {
    SvgBands bands;
    if (!bands.Init(sprite.text, 1))
      continue;
    // An odd width and band height, so the seams fall between the image's own pixels.
    ExpectBandsMakeTheWhole(sprite.text, 203, 16, sprite.path.filename().string());
    ++checked;
  }
  EXPECT_GT(checked, 100) << "few sprites in " << ShippedSpritesFolder();
}

// A viewBox that is scaled and moved, a gradient in its units, and a dashed stroke across many
// seams.
TEST(SvgBandsTest, BandsFollowAScaledAndMovedViewBox) {
  const std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200"
      viewBox="-30 40 150 100"><defs><linearGradient id="g" gradientUnits="userSpaceOnUse"
      x1="-30" y1="40" x2="120" y2="140"><stop offset="0" stop-color="#F00"/>
      <stop offset="1" stop-color="#00F" stop-opacity="0.4"/></linearGradient></defs>
      <rect x="-20" y="45" width="130" height="90" rx="12" fill="url(#g)"/>
      <path d="M-25 50 L115 135" stroke="#0F0" stroke-width="3" stroke-dasharray="5 3"/>
      </svg>)svg";
  ExpectBandsMakeTheWhole(svg, 611, 7, "moved viewBox");
}

}  // namespace
}  // namespace tb::test
