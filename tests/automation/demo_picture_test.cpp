// The demo scene drawn headless to a PNG: text, a half-filled ring, a button and two turned,
// scaled sprites land where the layout puts them.
#include <gtest/gtest.h>

#include "tests/automation/automation_fixture.h"
#include "tests/platform/pixel_image.h"

namespace tb {
namespace {

using test::Describe;
using test::Near;
using test::PixelImage;

TEST_F(AutomationTest, DemoScenePictureShowsEveryElement) {
  const std::string png = (prefsFolder / "demo.png").string();
  Passes("screenshot " + png);
  PixelImage img(png);
  ASSERT_TRUE(img.Ok());
  ASSERT_EQ(img.Width(), 1080);
  ASSERT_EQ(img.Height(), 1920);

  // Centres in screen pixels at the 1080 x 1920 reference (scale 1).
  const Vec2 ring{540, 960 + 420};
  const float ringMid = 156;  // middle of the ring's stroke at 360 px
  struct Probe {
    const char* what;
    Vec2 at;
    Color expected;
  };
  const Probe probes[] = {
      {"ring, filled right half", ring + Vec2{ringMid, 0}, Color::Hex("#6FD3A8")},
      {"ring, empty left half", ring + Vec2{-ringMid, 0}, Color::Hex("#1B2233")},
      {"ring hole", ring, Color::Hex("#1B2233")},
      {"button face", {300, 960 - 40}, Color::Hex("#34405E")},
      {"small star centre", {540 - 250, 960 - 560}, Color::Hex("#F9CA24")},
      {"large star centre", {540 + 250, 960 - 560}, Color::Hex("#E056FD")},
      // Its top point, turned 30 degrees clockwise, 95 px out: past where an unscaled star ends.
      {"large star, turned and scaled point",
       {540 + 250 + 47, 960 - 560 + 82},
       Color::Hex("#E056FD")},
      {"background", {60, 60}, Color::Hex("#1B2233")},
  };
  for (const Probe& p : probes)
    EXPECT_TRUE(Near(img.At(p.at.x, p.at.y), p.expected, 24))
        << p.what << ": " << Describe(img.At(p.at.x, p.at.y));

  // The title's letters are light pixels inside its rectangle.
  int light = 0;
  for (int x = 200; x < 880; x += 3)
    for (int y = 1920 - 290; y < 1920 - 150; y += 3) {
      test::Rgba p = img.At(static_cast<float>(x), static_cast<float>(y));
      light += p.r > 200 && p.g > 200 && p.b > 200;
    }
  EXPECT_GT(light, 300);
}

}  // namespace
}  // namespace tb
