// The windowed backend under SDL's dummy video driver: it opens, reports drawable pixels,
// presents and reads its frame back.
#include "engine/sdl/sdl_platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "tests/engine/temp_folder.h"
#include "tests/platform/pixel_image.h"

namespace tb::test {
namespace {

TEST(SdlPlatformTest, OpensAWindowPresentsAndSavesItsFrame) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // getenv gives null when the variable is unset, so that is tested before strcmp reads the
  // string.
  if (!driver || std::strcmp(driver, "dummy") != 0)
    GTEST_SKIP() << "only under SDL_VIDEODRIVER=dummy, so no real window opens";
  TempFolder folder;
  SdlPlatform platform;
  ASSERT_TRUE(platform.Init(PlatformOptions{.windowWidth = 90, .windowHeight = 160}));
  EXPECT_EQ(platform.PixelWidth(), 90);
  EXPECT_EQ(platform.PixelHeight(), 160);
  // The screen size is read from input only after PumpEvents has been handed it.
  InputState input;
  PlatformEvents events = platform.PumpEvents(input);
  EXPECT_FALSE(events.quit);
  EXPECT_EQ(input.ScreenWidth(), 90);

  DrawList list;
  list.clearColor = Color::Black();
  // The quad covers y 0 to 40 of 160, so the probe at y 20 lands inside it and the one at y 140
  // sees only the clear colour; a vertically flipped frame would swap the two and fail both.
  Vec2 bottom[4] = {{0, 0}, {90, 0}, {90, 40}, {0, 40}};
  list.AddQuad("", bottom, Color::Red(), {90, 40});
  platform.Present(list);
  std::string png = (folder / "window.png").string();
  std::string error;
  ASSERT_TRUE(platform.SaveScreenshot(png, error)) << error;
  PixelImage img(png);
  ASSERT_TRUE(img.Ok());
  EXPECT_TRUE(Near(img.At(45, 20), Color::Red())) << Describe(img.At(45, 20));
  EXPECT_TRUE(Near(img.At(45, 140), Color::Black())) << Describe(img.At(45, 140));
  double t0 = platform.Now();
  platform.WaitForEvents(0.01);
  // Checks only that the clock does not run backwards across the wait, not that the full 0.01
  // passed.
  EXPECT_GE(platform.Now(), t0);
}

}  // namespace
}  // namespace tb::test
