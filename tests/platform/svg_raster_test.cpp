// SVG files rasterised into RGBA bytes: the natural size, the byte order of each pixel, and the
// errors for a missing or unreadable file.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/svg_raster.h"
#include "tests/engine/temp_folder.h"

namespace tb {
namespace {

TEST(SvgRasterTest, GivesTheNaturalSizeWithRgbaBytesFromTheTopLeft) {
  TempFolder folder;
  // Left half opaque red, right half half-transparent blue, the top 4 rows green.
  WriteBytes(folder / "p.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">
      <rect x="0" y="0" width="10" height="10" fill="#FF0000"/>
      <rect x="10" y="0" width="10" height="10" fill="#0000FF" fill-opacity="0.5"/>
      <rect x="0" y="0" width="20" height="4" fill="#00FF00"/></svg>)");
  RgbaPixels px;
  std::string error;
  ASSERT_TRUE(RasteriseSvgFile(folder / "p.svg", px, &error)) << error;
  EXPECT_EQ(px.width, 20);
  EXPECT_EQ(px.height, 10);
  ASSERT_EQ(px.bytes.size(), 20u * 10u * 4u);
  auto expectPixel = [&](int x, int y, int r, int g, int b, int a) {
    SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
    const uint8_t* p = px.At(x, y);
    EXPECT_NEAR(p[0], r, 2);
    EXPECT_NEAR(p[1], g, 2);
    EXPECT_NEAR(p[2], b, 2);
    EXPECT_NEAR(p[3], a, 2);
  };
  expectPixel(2, 1, 0, 255, 0, 255);  // top rows: green
  expectPixel(3, 8, 255, 0, 0, 255);
  expectPixel(16, 8, 0, 0, 255, 128);
}

TEST(SvgRasterTest, AMissingOrUnreadableFileFailsNamingIt) {
  TempFolder folder;
  WriteBytes(folder / "junk.svg", "not a picture");
  WriteBytes(folder / "sizeless.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect/></svg>)");
  for (const char* name : {"missing.svg", "junk.svg", "sizeless.svg"}) {
    RgbaPixels px;
    std::string error;
    EXPECT_FALSE(RasteriseSvgFile(folder / name, px, &error)) << name;
    EXPECT_NE(error.find(name), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace tb
