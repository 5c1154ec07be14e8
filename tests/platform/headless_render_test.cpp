// The headless backend draws a hand-built frame to PNG: clear colour, a flat quad, textured
// quads (plain and turned), text, and a missing sprite, checked pixel by pixel after reading the
// file back.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/assets.h"
#include "engine/headless/headless_platform.h"
#include "engine/render/sdl_painter.h"
#include "tests/engine/log_capture.h"
#include "tests/engine/temp_folder.h"
#include "tests/platform/pixel_image.h"
#include "tests/platform/text_command.h"

namespace tb::test {
namespace {

// The size HeadlessPlatform opens at when the options name none, which the first test checks. The
// frames are laid out for it in coordinates with y going up, so probes near the top edge are
// written as kH minus a distance.
constexpr int kW = 1080, kH = 1920;
const Color kBackground = Color::Hex("#1B2233");
// What test_checker shows in each quadrant when drawn upright and untinted. The four colours all
// differ, so a picture mirrored, flipped or turned the wrong way puts a wrong colour under at
// least one probe.
const Color kCheckerTopLeft = Color::White(), kCheckerTopRight = {0, 0, 1, 1},
            kCheckerBottomLeft = {0, 1, 0, 1}, kCheckerBottomRight = {1, 0, 1, 1};

// A square quad centred at c with half side h, turned by degrees.
void AddSquare(DrawList& list, const std::string& sprite, Vec2 c, float h, float degrees,
               Color color) {
  // The corners run counter-clockwise from the bottom left. Each offset is turned before c is
  // added, so the square turns about its own centre and not about the origin.
  Vec2 corners[4] = {c + RotateDeg({-h, -h}, degrees), c + RotateDeg({h, -h}, degrees),
                     c + RotateDeg({h, h}, degrees), c + RotateDeg({-h, h}, degrees)};
  // The size given is that of the unturned square. With h = 200 it is 400 x 400 at any angle,
  // though the box around the corners at 30 degrees is about 546 wide.
  list.AddQuad(sprite, corners, color, {2 * h, 2 * h});
}

// Counts near-white samples in a rectangle whose upper edges are left out. It looks at every
// second pixel both ways, so a 50 x 50 box gives at most 25 * 25 = 625, and the limits in the
// checks are on that scale.
int BrightPixels(const PixelImage& img, Vec2 min, Vec2 size) {
  int n = 0;
  for (int y = static_cast<int>(min.y); y < static_cast<int>(min.y + size.y); y += 2)
    for (int x = static_cast<int>(min.x); x < static_cast<int>(min.x + size.x); x += 2) {
      Rgba p = img.At(static_cast<float>(x), static_cast<float>(y));
      n += p.r > 200 && p.g > 200 && p.b > 200;
    }
  return n;
}

class HeadlessRenderTest : public ::testing::Test {
 protected:
  // The build's data folder holds the sprites and the packaged fonts.
  void SetUp() override { SetDataRoot(TB_BINARY_DIR); }
  // The data root is shared by the whole process, so it is reset for the tests that follow.
  // Platforms and caches local to a test body are already gone when this runs.
  void TearDown() override { SetDataRoot({}); }
  TempFolder temp_;
};

TEST_F(HeadlessRenderTest, DemoFrameLandsWhereOurCoordinatesSay) {
  HeadlessPlatform platform;
  ASSERT_TRUE(platform.Init(PlatformOptions{.headless = true}));
  EXPECT_EQ(platform.PixelWidth(), kW);
  EXPECT_EQ(platform.PixelHeight(), kH);

  DrawList list;
  list.clearColor = kBackground;
  // Flat red at the bottom left of our coordinates.
  Vec2 red[4] = {{100, 100}, {400, 100}, {400, 400}, {100, 400}};
  list.AddQuad("", red, Color::Red(), {300, 300});
  AddSquare(list, "test_checker", {750, 250}, 150, 0, Color::White());
  AddSquare(list, "test_checker", {540, 1000}, 200, 30, Color::White());
  AddSquare(list, "panel", {540, 1600}, 120, -10, Color::White());
  AddText(list, "Tinkerbox", {140, 1400}, {800, 200}, 120);
  // The rectangle's centre is (640 + 200, 600 + 60) = (840, 660), the point the line turns about
  // and the one the last four checks measure from.
  AddText(list, "turned text", {640, 600}, {400, 120}, 48).angle = 45;

  // Capturing starts before Present, so errors raised while drawing are seen.
  LogCapture log;
  platform.Present(list);
  // The streamed part runs only when the check fails, and then the list has an entry for front()
  // to return.
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
  std::string png = (temp_ / "demo.png").string();
  std::string error;
  ASSERT_TRUE(platform.SaveScreenshot(png, error)) << error;

  PixelImage img(png);
  ASSERT_TRUE(img.Ok()) << IMG_GetError();
  ASSERT_EQ(img.Width(), kW);
  ASSERT_EQ(img.Height(), kH);

  struct Probe {
    const char* what;
    Vec2 at;
    Color expected;
  };
  Vec2 turned = {540, 1000};
  // Probes sit well inside a quadrant, away from blended edges: {675, 325} is 75 left of and 75
  // above the checker's centre (750, 250), whose half side is 150. The red quad's probe at kH -
  // 250 is where red would show if the picture were upside down. For the last probe, turning
  // {-195, 195} back by 30 degrees gives about {-71, 266}, beyond the half side of 200.
  const Probe probes[] = {
      {"background, top left corner", {10, kH - 10.0f}, kBackground},
      {"background above the red quad", {250, kH - 250.0f}, kBackground},
      {"red quad centre (near the image's bottom)", {250, 250}, Color::Red()},
      {"checker top-left quadrant", {675, 325}, kCheckerTopLeft},
      {"checker top-right quadrant", {825, 325}, kCheckerTopRight},
      {"checker bottom-left quadrant", {675, 175}, kCheckerBottomLeft},
      {"checker bottom-right quadrant", {825, 175}, kCheckerBottomRight},
      {"turned checker, top-left", turned + RotateDeg({-100, 100}, 30), kCheckerTopLeft},
      {"turned checker, bottom-right", turned + RotateDeg({100, -100}, 30), kCheckerBottomRight},
      {"turned checker, bottom-left", turned + RotateDeg({-100, -100}, 30), kCheckerBottomLeft},
      // Outside the turned square, but inside its unturned box.
      {"beside the turned checker", turned + Vec2{-195, 195}, kBackground},
  };
  for (const Probe& p : probes)
    EXPECT_TRUE(Near(img.At(p.at.x, p.at.y), p.expected))
        << p.what << ": " << Describe(img.At(p.at.x, p.at.y));

  // The title's glyphs are inside its rectangle and nowhere near it.
  EXPECT_GT(BrightPixels(img, {140, 1400}, {800, 200}), 500);
  // The strip ends at y = 1390, 10 below the title's rectangle. The turned checker's top corner
  // reaches into it at about y = 1273, but that is the blue quadrant, which does not count as
  // bright.
  EXPECT_EQ(BrightPixels(img, {140, 1250}, {800, 140}), 0);
  // Turned 45 degrees counter-clockwise, the line rises to the right of its centre (840, 660).
  EXPECT_GT(BrightPixels(img, {840 + 60, 660 + 60}, {50, 50}), 20);
  EXPECT_GT(BrightPixels(img, {840 - 110, 660 - 110}, {50, 50}), 20);
  // These are the boxes on the other diagonal. A line turned clockwise would fill them and leave
  // the two above empty.
  EXPECT_EQ(BrightPixels(img, {840 - 110, 660 + 60}, {50, 50}), 0);
  EXPECT_EQ(BrightPixels(img, {840 + 60, 660 - 110}, {50, 50}), 0);
}

// The software rasteriser once sheared and repeated sprites drawn as one big quad.
TEST_F(HeadlessRenderTest, BigSpritesMapTheirTextureWhole) {
  HeadlessPlatform platform;
  ASSERT_TRUE(platform.Init(PlatformOptions{.headless = true}));
  DrawList list;
  list.clearColor = kBackground;
  Vec2 c{540, 960};
  // The quad is wider than it is high, so a mix-up of the two axes shows as well.
  Vec2 corners[4] = {c + Vec2{-500, -400}, c + Vec2{500, -400}, c + Vec2{500, 400},
                     c + Vec2{-500, 400}};
  list.AddQuad("test_checker", corners, Color::White(), {1000, 800});
  platform.Present(list);
  std::string png = (temp_ / "big.png").string();
  std::string error;
  ASSERT_TRUE(platform.SaveScreenshot(png, error)) << error;
  PixelImage img(png);
  ASSERT_TRUE(img.Ok());
  struct Probe {
    Vec2 offset;
    Color expected;
  };
  // Each quadrant is probed 50 pixels in from its outer corner and 50 from the centre. A texture
  // that repeats or slants across the quad may still match at one of the two, but hardly at both.
  for (Probe p : {Probe{{-450, 350}, kCheckerTopLeft}, Probe{{-50, 50}, kCheckerTopLeft},
                  Probe{{450, 350}, kCheckerTopRight}, Probe{{50, 50}, kCheckerTopRight},
                  Probe{{-450, -350}, kCheckerBottomLeft}, Probe{{-50, -50}, kCheckerBottomLeft},
                  Probe{{450, -350}, kCheckerBottomRight}, Probe{{50, -50}, kCheckerBottomRight}}) {
    Vec2 at = c + p.offset;
    EXPECT_TRUE(Near(img.At(at.x, at.y), p.expected))
        << "at offset " << p.offset.x << "," << p.offset.y << ": " << Describe(img.At(at.x, at.y));
  }
}

TEST_F(HeadlessRenderTest, MissingSpriteIsAFlatColourAndSaidOnce) {
  HeadlessPlatform platform;
  ASSERT_TRUE(platform.Init(
      PlatformOptions{.headless = true, .headlessWidth = 200, .headlessHeight = 100}));
  DrawList list;
  list.clearColor = Color::Black();
  AddSquare(list, "no_such_sprite", {50, 50}, 40, 0, Color::Green());
  // Two quads in each of two frames ask for the missing sprite four times, yet a single error is
  // expected.
  AddSquare(list, "no_such_sprite", {150, 50}, 40, 0, Color::Green());
  LogCapture log;
  platform.Present(list);
  platform.Present(list);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("no_such_sprite"), std::string::npos);

  std::string png = (temp_ / "missing.png").string();
  std::string error;
  ASSERT_TRUE(platform.SaveScreenshot(png, error)) << error;
  PixelImage img(png);
  ASSERT_TRUE(img.Ok());
  EXPECT_TRUE(Near(img.At(50, 50), Color::Green())) << Describe(img.At(50, 50));
  // The squares cover x from 10 to 90 and from 110 to 190, so x = 100 in the next check lies in
  // the gap and keeps the clear colour.
  EXPECT_TRUE(Near(img.At(150, 50), Color::Green()));
  EXPECT_TRUE(Near(img.At(100, 50), Color::Black()));
}

TEST_F(HeadlessRenderTest, ClockAdvancesOneSixtiethPerFrame) {
  HeadlessPlatform platform;
  ASSERT_TRUE(
      platform.Init(PlatformOptions{.headless = true, .headlessWidth = 8, .headlessHeight = 8}));
  EXPECT_EQ(platform.Now(), 0.0);
  DrawList list;
  for (int i = 0; i < 3; ++i)
    platform.Present(list);
  // Time comes from the number of frames presented, even empty ones, and not from a real clock:
  // three frames make 0.05 seconds. The comparison allows for rounding in the last digits.
  EXPECT_DOUBLE_EQ(platform.Now(), 3.0 / 60.0);
  InputState input;
  platform.PumpEvents(input);
  EXPECT_EQ(input.ScreenWidth(), 8);
  EXPECT_EQ(input.ScreenHeight(), 8);
}

// The caches keep few textures: a size bucket is shared by nearby sizes, and eviction keeps
// the count under its limit.
TEST_F(HeadlessRenderTest, SpriteCacheBucketsAndEvicts) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    // The cache's textures belong to the renderer, so the inner block ends the cache before
    // SDL_DestroyRenderer frees them. The surface goes last because the renderer draws into it.
    SpriteCache cache(renderer);
    SDL_Texture* a = cache.Get("test_checker", 100, 100);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache.Get("test_checker", 120, 110), a);  // same 128 bucket
    int w = 0, h = 0;
    SDL_QueryTexture(a, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 128);
    EXPECT_EQ(h, 128);
    // 300 rounds up to the 384 bucket, so this is a second texture.
    EXPECT_NE(cache.Get("test_checker", 300, 300), a);
    EXPECT_EQ(cache.TextureCount(), 2u);
    cache.SetLimits(3, 1u << 30);
    // These eight sizes need more than three buckets (32, 64, 128 and 256 are among them), so
    // older textures have to go. That may include a, which is not used after this.
    for (int size = 32; size <= 256; size += 32)
      cache.Get("test_checker", size, size);
    EXPECT_EQ(cache.TextureCount(), 3u);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST_F(HeadlessRenderTest, TextWrapsToTheRectWidth) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    TextCache texts(renderer);
    const std::string words = "one two three four five six";
    // A wrap width of 0 leaves the text on one line.
    TextTexture line = texts.Get(words, 36, false, 0, TextAlign::Center);
    TextTexture wrapped = texts.Get(words, 36, false, 200, TextAlign::Center);
    ASSERT_NE(line.texture, nullptr);
    ASSERT_NE(wrapped.texture, nullptr);
    // The unwrapped line has to be wider than 200, or the wrapping checks below would prove
    // nothing.
    EXPECT_GT(line.width, 200);
    EXPECT_LE(wrapped.width, 200);
    EXPECT_GE(wrapped.height, 2 * line.height);
    EXPECT_EQ(texts.Get(words, 36, false, 0, TextAlign::Center).texture, line.texture);
    EXPECT_EQ(texts.Get("", 36, false, 0, TextAlign::Center).texture, nullptr);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST(SpriteSizeBucketTest, RoundsUpByGrowingSteps) {
  // A size already on a bucket stays there, and anything above moves to the next: 256 is reached
  // from 250, while 257 goes to 384. The ends are clamped, so 0 still gets 32, and 9000 gets 4096,
  // less than was asked for.
  const std::pair<float, int> cases[] = {{0, 32},      {1, 32},      {32, 32},
                                         {33, 64},     {250, 256},   {257, 384},
                                         {1000, 1024}, {1025, 1280}, {9000, 4096}};
  for (auto [px, bucket] : cases)
    EXPECT_EQ(SpriteSizeBucket(px), bucket) << px;
}

}  // namespace
}  // namespace tb::test
