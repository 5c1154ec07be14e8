// Sprite sizes read from the SVG header: the cases it answers, the ones it leaves to the
// rasteriser, and agreement with the rasteriser on every sprite the app ships.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/render/svg_root.h"
#include "tests/platform/shipped_svgs.h"

namespace tb::test {
namespace {

TEST(SvgHeaderSizeTest, ReadsPlainPixelSizesAndDeclinesTheRest) {
  struct Case {
    const char* svg;
    bool known;
    int width, height;
  };
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="120">)", true, 240, 120},
      {R"(<?xml version="1.0"?><svg width='64px' height = "32.5" viewBox="0 0 1 1">)", true, 64,
       33},
      // The width of a shape or a stroke is not the image's.
      {R"(<svg stroke-width="4" width="10" height="20"><rect width="99" height="99"/></svg>)", true,
       10, 20},
      {"<svg\n  width=\"8\"\n  height=\"9\"\n>", true, 8, 9},
      {R"(<svgx width="10" height="10"><svg width="30" height="40">)", true, 30, 40},
      {R"(<svg width="10mm" height="10mm">)", false, 0, 0},
      {R"(<svg width="100%" height="100%" viewBox="0 0 20 20">)", false, 0, 0},
      {R"(<svg viewBox="0 0 20 20">)", false, 0, 0},
      {R"(<svg width="0" height="10">)", false, 0, 0},
      {R"(<svg width="-5" height="10">)", false, 0, 0},
      {R"(<svg width="10" height="10")", false, 0, 0},
      {"not an image", false, 0, 0},
  };
  for (const Case& c : cases) {
    int w = -1, h = -1;
    ASSERT_EQ(SvgHeaderSize(c.svg, w, h), c.known) << c.svg;
    if (c.known) {
      EXPECT_EQ(w, c.width) << c.svg;
      EXPECT_EQ(h, c.height) << c.svg;
    }
  }
}

// Where the header gives a size it must be the one the rasteriser gives the image at scale 1,
// or sprites would be rasterised at a different scale than before.
TEST(SvgHeaderSizeTest, AgreesWithTheRasteriserOnEveryShippedSprite) {
  int checked = 0;
  for (const ShippedSvg& sprite : ShippedSvgs()) {
    const std::string& svg = sprite.text;
    int w = 0, h = 0;
    if (!SvgHeaderSize(svg, w, h))
      continue;
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* natural = IMG_LoadSizedSVG_RW(rw, 0, 0);
    SDL_RWclose(rw);
    ASSERT_NE(natural, nullptr) << sprite.path;
    EXPECT_EQ(w, natural->w) << sprite.path;
    EXPECT_EQ(h, natural->h) << sprite.path;
    SDL_FreeSurface(natural);
    ++checked;
  }
  EXPECT_GT(checked, 0) << "no sprite in " << ShippedSpritesFolder();
}

}  // namespace
}  // namespace tb::test
