// Rasters made ahead on a worker thread: a frame drawn from them is the frame the caches draw on
// their own, what the frame does not ask for is dropped, what fails ahead fails again when drawn
// with the usual message, and the host makes them for the scene built between its two start
// steps.
#include "engine/render/prepared_rasters.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/scene.h"
#include "engine/headless/headless_platform.h"
#include "engine/platform/app_host.h"
#include "engine/render/sdl_painter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/log_capture.h"
#include "tests/engine/temp_folder.h"
#include "tests/platform/text_command.h"

namespace tb::test {
namespace {

constexpr int kW = 540, kH = 960;

void AddSprite(DrawList& list, const std::string& sprite, Vec2 c, Vec2 half, float degrees,
               bool givenSize = true) {
  Vec2 corners[4] = {
      c + RotateDeg({-half.x, -half.y}, degrees), c + RotateDeg({half.x, -half.y}, degrees),
      c + RotateDeg({half.x, half.y}, degrees), c + RotateDeg({-half.x, half.y}, degrees)};
  list.AddQuad(sprite, corners, Color::White(), givenSize ? half * 2 : Vec2{});
}

void AddText(DrawList& list, const std::string& text, Vec2 min, Vec2 size, float px, bool bold,
             TextAlign align) {
  DrawCommand& c = test::AddText(list, text, min, size, px);
  c.bold = bold;
  c.align = align;
}

// Sprites at several buckets (one sized by its vertices, one turned, one drawn twice, one too big
// to be made whole), texts in
// both weights wrapped and aligned three ways (one at a fractional size), a missing sprite and
// an empty text. Seven distinct rasters.
DrawList SampleFrame() {
  DrawList list;
  AddSprite(list, "panel", {270, 800}, {200, 100}, 0);
  AddSprite(list, "panel", {270, 500}, {60, 60}, 0, false);
  AddSprite(list, "test_checker", {150, 250}, {90, 90}, 30);
  AddSprite(list, "test_checker", {400, 250}, {90, 90}, 0);  // the turned one's raster again
  AddSprite(list, "icon_lock_pick", {400, 600}, {40, 40}, 0);
  AddSprite(list, "card_back", {270, 480}, {260, 260}, 0);  // made in bands, not ahead
  AddSprite(list, "no_such_sprite", {100, 600}, {30, 30}, 0);
  AddText(list, "Tinkerbox", {40, 860}, {460, 80}, 56, true, TextAlign::Center);
  AddText(list, "A longer line that has to wrap inside its box", {40, 380}, {220, 120}, 21.6f,
          false, TextAlign::TopLeft);
  AddText(list, "right", {280, 380}, {220, 60}, 24, true, TextAlign::Right);
  AddText(list, "", {280, 300}, {220, 60}, 24, true, TextAlign::Right);
  return list;
}
constexpr size_t kSampleRasters = 7;

std::vector<uint8_t> PixelsOf(const HeadlessPlatform& platform) {
  SDL_Surface* s = platform.Surface();
  std::vector<uint8_t> bytes(static_cast<size_t>(s->pitch) * s->h);
  std::memcpy(bytes.data(), s->pixels, bytes.size());
  return bytes;
}

bool Logged(const LogCapture& log, const std::string& part) {
  return std::any_of(log.Lines().begin(), log.Lines().end(), [&](const LogCapture::Line& l) {
    return l.text.find(part) != std::string::npos;
  });
}

std::unique_ptr<PreparedRasters> PrepareOnAWorker(const DrawList& list) {
  RasterAhead ahead;
  EXPECT_TRUE(ahead.Start(list));
  return ahead.Finish();
}

class PreparedRastersTest : public ::testing::Test {
 protected:
  // The build's data folder holds the sprites and the packaged fonts.
  void SetUp() override {
    SetDataRoot(TB_BINARY_DIR);
    const PlatformOptions options{.headless = true, .headlessWidth = kW, .headlessHeight = kH};
    ASSERT_TRUE(plain_.Init(options));
    ASSERT_TRUE(ahead_.Init(options));
  }
  void TearDown() override { SetDataRoot({}); }
  HeadlessPlatform plain_, ahead_;
};

TEST_F(PreparedRastersTest, FrameFromRastersMadeAheadIsTheCachesOwn) {
  const DrawList list = SampleFrame();
  LogCapture plainLog;
  plain_.Present(list);
  const std::vector<std::string> plainErrors = plainLog.Errors();
  ASSERT_EQ(plainErrors.size(), 1u);  // the missing sprite
  plainLog.Clear();

  std::unique_ptr<PreparedRasters> prepared = PrepareOnAWorker(list);
  ASSERT_TRUE(prepared);
  EXPECT_EQ(prepared->Made(), kSampleRasters);
  EXPECT_TRUE(plainLog.Lines().empty()) << "the worker stays silent: " << plainLog.Lines()[0].text;
  ahead_.UsePreparedRasters(std::move(prepared));
  LogCapture log;
  ahead_.Present(list);
  EXPECT_TRUE(PixelsOf(ahead_) == PixelsOf(plain_)) << "the picture differs";
  EXPECT_EQ(log.Errors(), plainErrors);  // the missing sprite, said once, as usual
  EXPECT_TRUE(Logged(log, "7 of 7 rasters made ahead were used"));

  // Later frames draw from the caches as before.
  ahead_.Present(list);
  plain_.Present(list);
  EXPECT_TRUE(PixelsOf(ahead_) == PixelsOf(plain_));
  EXPECT_EQ(ahead_.Painter()->Sprites().TextureCount(), plain_.Painter()->Sprites().TextureCount());
  EXPECT_EQ(ahead_.Painter()->Texts().TextureCount(), plain_.Painter()->Texts().TextureCount());
}

TEST_F(PreparedRastersTest, RastersTheFrameDoesNotAskForAreDropped) {
  DrawList guessed;
  AddSprite(guessed, "panel", {270, 800}, {200, 100}, 0);
  AddText(guessed, "Welcome", {40, 860}, {460, 80}, 56, true, TextAlign::Center);
  DrawList drawn;
  AddSprite(drawn, "panel", {270, 800}, {200, 100}, 0);
  AddText(drawn, "Menu", {40, 860}, {460, 80}, 56, true, TextAlign::Center);
  AddText(drawn, "Welcome", {40, 700}, {460, 80}, 40, true, TextAlign::Center);  // another size

  ahead_.UsePreparedRasters(PrepareOnAWorker(guessed));
  LogCapture log;
  ahead_.Present(drawn);
  plain_.Present(drawn);
  EXPECT_TRUE(PixelsOf(ahead_) == PixelsOf(plain_));
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_TRUE(Logged(log, "1 of 2 rasters made ahead were used"));
}

// A sprite whose file is missing when the worker reads it but there by the time the frame draws
// is read then: the worker's failure is no verdict.
TEST_F(PreparedRastersTest, WhatFailedAheadIsTriedAgainWhenDrawn) {
  TempFolder data;
  std::filesystem::create_directories(data / "assets/sprites");
  SetDataRoot(data.Path());
  DrawList list;
  AddSprite(list, "late", {270, 480}, {100, 100}, 0);
  std::unique_ptr<PreparedRasters> prepared = PrepareOnAWorker(list);
  ASSERT_TRUE(prepared);
  EXPECT_EQ(prepared->Made(), 0u);
  std::filesystem::copy_file(
      std::filesystem::path(TB_BINARY_DIR) / "assets/sprites/test_checker.svg",
      data / "assets/sprites/late.svg");
  ahead_.UsePreparedRasters(std::move(prepared));
  LogCapture log;
  ahead_.Present(list);
  plain_.Present(list);
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_EQ(ahead_.Painter()->Sprites().TextureCount(), 1u);
  EXPECT_TRUE(PixelsOf(ahead_) == PixelsOf(plain_));
}

// A scene built between the host's two start steps: its first frame comes from rasters made
// while the renderer started, and is the frame a host started in one step draws for the same
// scene.
TEST_F(PreparedRastersTest, SceneBuiltBetweenTheHostsStartStepsDrawsItsFirstFrameFromThem) {
  auto build = [](Scene& scene) {
    SceneObject* canvasObject = scene.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    SceneObject* panel = canvasObject->CreateChild("Panel");
    panel->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 100}, {600, 300});
    panel->AddComponent<Image>()->sprite = "panel";
    SceneObject* title = canvasObject->CreateChild("Title");
    title->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -300}, {800, 120});
    auto* text = title->AddComponent<Text>();
    text->text = "Tinkerbox";
    text->fontSize = 72;
    text->bold = true;
  };
  const PlatformOptions options{.headless = true, .headlessWidth = kW, .headlessHeight = kH};

  UiSystem uiInOneStep;  // outlives its scene
  Scene sceneInOneStep;
  sceneInOneStep.AddSystem(&uiInOneStep);
  AppHost inOneStep(sceneInOneStep);
  ASSERT_TRUE(inOneStep.Init(options));
  build(sceneInOneStep);
  inOneStep.StepFrame();

  UiSystem ui;
  Scene scene;
  scene.AddSystem(&ui);
  AppHost host(scene);
  ASSERT_TRUE(host.Open(options));
  EXPECT_EQ(scene.GetInput().ScreenWidth(), kW);  // built for the window's size
  build(scene);
  LogCapture log;
  ASSERT_TRUE(host.StartDrawing());
  host.StepFrame();
  EXPECT_TRUE(Logged(log, "2 of 2 rasters made ahead were used"));
  EXPECT_TRUE(PixelsOf(static_cast<HeadlessPlatform&>(*host.GetPlatform())) ==
              PixelsOf(static_cast<HeadlessPlatform&>(*inOneStep.GetPlatform())));
}

}  // namespace
}  // namespace tb::test
