// The main loop over a scripted backend: frame timing, the trip to the background and back,
// quitting, idling while nothing moves, and the headless backend end to end.
#include "engine/platform/app_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/prefs.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "tests/engine/temp_folder.h"

namespace tb::test {
namespace {

// A backend that replays prepared events, one set per pump, and records what the loop did.
class ScriptedPlatform : public Platform {
 public:
  std::vector<PlatformEvents> script;
  std::vector<double> waits;
  int pumps = 0, presents = 0;
  double now = 0, step = 1.0 / 60.0;

  bool Init(const PlatformOptions&) override { return true; }
  PlatformEvents PumpEvents(InputState& input) override {
    input.SetScreenSize(PixelWidth(), PixelHeight());
    return pumps < static_cast<int>(script.size()) ? script[pumps++] : (++pumps, PlatformEvents{});
  }
  std::function<void()> onPresent;
  void Present(const DrawList&) override {
    ++presents;
    now += step;
    if (onPresent)
      onPresent();
  }
  bool SaveScreenshot(const std::string&, std::string&) override { return false; }
  double Now() override { return now; }
  void WaitForEvents(double timeout) override { waits.push_back(timeout); }
  int PixelWidth() const override { return 300; }
  int PixelHeight() const override { return 400; }
};

struct HostFixture {
  HostFixture() {
    auto p = std::make_unique<ScriptedPlatform>();
    platform = p.get();
    host.SetPlatform(std::move(p));
    EXPECT_TRUE(host.Init(PlatformOptions{}));
  }
  Scene scene;
  AppHost host{scene};
  ScriptedPlatform* platform;
};

class Waiter : public Component {};

// Changes the preferences in its Start (a first start marking its welcome as seen) and in every
// Update after.
class PrefsWriter : public Component {
 public:
  int frames = 0;
  void Start() override { GetScene()->GetPrefs()->SetInt("seen", 1); }
  void Update() override { GetScene()->GetPrefs()->SetInt("frames", ++frames); }
};

Routine WaitLong() {
  co_await WaitSeconds{1000};
}

TEST(AppHostTest, RealFrameTimeComesFromThePlatformClock) {
  HostFixture f;
  EXPECT_EQ(f.scene.GetInput().ScreenWidth(), 300);
  f.host.StepFrame(-1);
  f.platform->step = 0.05;
  f.host.StepFrame(-1);  // the first frame's present advanced the clock by 1/60
  EXPECT_NEAR(f.scene.GetClock().UnscaledDeltaTime(), 1.0 / 60.0, 1e-6);
  f.host.StepFrame(-1);
  EXPECT_NEAR(f.scene.GetClock().UnscaledDeltaTime(), 0.05, 1e-6);
  f.host.StepFrame(0.25);
  EXPECT_NEAR(f.scene.GetClock().UnscaledDeltaTime(), 0.25, 1e-6);
  EXPECT_EQ(f.platform->presents, 4);
  EXPECT_EQ(f.host.LastDrawList().screenWidth, 300);
  EXPECT_EQ(f.host.LastDrawList().screenHeight, 400);
}

TEST(AppHostTest, BackgroundFlushesPrefsAndPausesGameTimeAndAudio) {
  TempFolder folder;
  Prefs prefs(folder.Path());
  HostFixture f;
  f.scene.SetPrefs(&prefs);
  f.scene.GetClock().SetTimeScale(0.5f);
  std::vector<bool> pauses;
  f.host.onPause = [&](bool paused) { pauses.push_back(paused); };
  f.platform->script = {PlatformEvents{.wentToBackground = true}, PlatformEvents{},
                        PlatformEvents{.cameToForeground = true},
                        PlatformEvents{.wentToBackground = true, .cameToForeground = true}};

  f.host.StepFrame(-1);
  EXPECT_TRUE(f.host.InBackground());
  EXPECT_TRUE(f.scene.InBackground());
  EXPECT_EQ(f.scene.GetClock().DeltaTime(), 0.0f);
  f.host.StepFrame(0.25);  // away, a frame covers no time at all, not even real time
  EXPECT_EQ(f.scene.GetClock().GameTime(), 0.0);
  EXPECT_EQ(f.scene.GetClock().RealTime(), 0.0);
  f.host.StepFrame(-1);
  EXPECT_FALSE(f.host.InBackground());
  EXPECT_FALSE(f.scene.InBackground());
  EXPECT_EQ(f.scene.GetClock().TimeScale(), 0.5f) << "the game's own scale is kept";
  EXPECT_NEAR(f.scene.GetClock().DeltaTime(), 0.5f / 60.0f, 1e-6) << "one frame, not the time away";
  f.host.StepFrame(-1);  // away and back within one pump
  EXPECT_FALSE(f.host.InBackground());
  EXPECT_EQ(pauses, (std::vector<bool>{true, false, true, false}));

  // The flush on leaving does not wait for a frame's end.
  prefs.SetInt("coins", 3);
  f.host.SetBackground(true);
  EXPECT_FALSE(prefs.IsDirty());
  EXPECT_EQ(Prefs(folder.Path()).GetInt("coins"), 3);
}

// Game time stands still while any reason holds it; one reason ending leaves the other's hold.
TEST(AppHostTest, BackgroundAndAnOverlayHoldGameTimeApart) {
  HostFixture f;
  Clock& clock = f.scene.GetClock();
  clock.SetHold(kHoldOverlay, true);  // a card over the game
  f.host.SetBackground(true);
  f.host.SetBackground(false);
  f.host.StepFrame(0.1);
  EXPECT_EQ(clock.GameTime(), 0.0) << "coming back must not lift the card's hold";
  EXPECT_NEAR(clock.RealTime(), 0.1, 1e-9);
  f.host.SetBackground(true);
  clock.SetHold(kHoldOverlay, false);  // the card put away while the app is away
  f.host.StepFrame(0.1);
  EXPECT_EQ(clock.GameTime(), 0.0);
  f.host.SetBackground(false);
  f.host.StepFrame(0.1);
  EXPECT_NEAR(clock.GameTime(), 0.1, 1e-6);
}

// An unfocused window goes on showing the app (its paused screen) without moving time; a hidden
// one is not drawn at all until it is back.
TEST(AppHostTest, RunDrawsThePausedStateOnlyWhileTheWindowIsInSight) {
  for (bool hidden : {false, true}) {
    HostFixture f;
    int frames = 0;
    f.host.beforeFrame = [&] { ++frames; };
    f.platform->script = {PlatformEvents{},
                          PlatformEvents{.wentToBackground = true, .hidden = hidden},
                          PlatformEvents{}, PlatformEvents{}, PlatformEvents{.quit = true}};
    f.host.Run();
    EXPECT_EQ(f.host.CanDraw(), !hidden);
    EXPECT_NEAR(f.scene.GetClock().GameTime(), 1.0 / 60.0, 1e-6)
        << "only the first frame, before leaving, covers time";
    if (hidden) {
      EXPECT_EQ(frames, 2) << "out of sight no frame runs";
    } else {
      EXPECT_EQ(frames, 5) << "in sight, timeless frames keep the paused screen laid out";
    }
  }
  HostFixture f;  // the browser's visibilitychange hook
  f.host.OnVisibilityChange(true);
  EXPECT_TRUE(f.host.InBackground());
  EXPECT_FALSE(f.host.CanDraw());
  f.host.OnVisibilityChange(false);
  EXPECT_FALSE(f.host.InBackground());
  EXPECT_TRUE(f.host.CanDraw());
}

TEST(AppHostTest, RunStopsOnCloseAndOnQuit) {
  {
    HostFixture f;
    int frames = 0;
    f.host.beforeFrame = [&] { ++frames; };
    f.platform->script = {PlatformEvents{}, PlatformEvents{}, PlatformEvents{.quit = true}};
    f.host.Run();
    EXPECT_TRUE(f.host.CloseRequested());
    EXPECT_EQ(frames, 3);
  }
  HostFixture f;
  int frames = 0;
  f.host.beforeFrame = [&] {
    if (++frames == 5)
      f.scene.Quit();
  };
  f.host.Run();
  EXPECT_FALSE(f.host.CloseRequested());
  EXPECT_EQ(frames, 5);
}

// The window keeps showing an unchanged picture: it is presented again only when it changes or
// the window asks for a redraw (uncovered, resized, back from the background).
TEST(AppHostTest, RunPresentsOnlyNewPicturesOrRequestedRedraws) {
  HostFixture f;
  int frames = 0;
  f.host.beforeFrame = [&] { ++frames; };
  f.platform->script = {PlatformEvents{}, PlatformEvents{}, PlatformEvents{.redraw = true},
                        PlatformEvents{}, PlatformEvents{.quit = true}};
  f.host.Run();
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(f.platform->presents, 2) << "the first picture, then the one redraw";
}

TEST(AppHostTest, AfterFirstPresentRunsOnceTheFirstPictureIsShown) {
  HostFixture f;
  std::vector<int> presentsSeen;
  f.host.afterFirstPresent = [&] { presentsSeen.push_back(f.platform->presents); };
  f.host.StepFrame(-1, false);  // a frame that is not drawn shows nothing yet
  EXPECT_TRUE(presentsSeen.empty());
  f.platform->script = {PlatformEvents{}, PlatformEvents{.redraw = true}, PlatformEvents{},
                        PlatformEvents{.quit = true}};
  f.host.Run();
  EXPECT_EQ(presentsSeen, std::vector<int>{1}) << "once, right after the first present";
}

// The first frame's save waits for its picture, by either way of running frames; later frames
// save at their end as before.
TEST(AppHostTest, TheFirstFramesSaveIsWrittenRightAfterItsPicture) {
  for (const bool run : {false, true}) {
    SCOPED_TRACE(run ? "Run" : "StepFrame");
    TempFolder folder;
    Prefs prefs(folder.Path());
    HostFixture f;
    f.scene.SetPrefs(&prefs);
    f.scene.CreateObject("writer")->AddComponent<PrefsWriter>();
    std::vector<bool> savedAtPresent;
    f.platform->onPresent = [&] { savedAtPresent.push_back(Prefs(folder.Path()).HasKey("seen")); };
    if (run) {
      f.platform->script = {PlatformEvents{}, PlatformEvents{.quit = true}};
      f.host.Run();
    } else {
      f.host.StepFrame(-1);
    }
    ASSERT_FALSE(savedAtPresent.empty());
    EXPECT_FALSE(savedAtPresent[0]) << "written after the first present, not before it";
    EXPECT_FALSE(prefs.IsDirty()) << "but right after it";
    EXPECT_EQ(Prefs(folder.Path()).GetInt("seen"), 1);
    f.host.StepFrame(-1, false);  // a later frame, not drawn: saved at its end
    EXPECT_FALSE(prefs.IsDirty());
    EXPECT_FALSE(f.scene.PrefsFlushHeld());
  }
}

// Idle waits are the ~100 ms ones; the loop never waits that long while something moves.
int IdleWaits(const ScriptedPlatform& p) {
  int n = 0;
  for (double w : p.waits)
    n += w >= 0.09;
  return n;
}

TEST(AppHostTest, IdlesOnlyWhenNothingMoves) {
  {
    HostFixture f;  // an empty scene: the same picture every frame
    int frames = 0;
    f.host.beforeFrame = [&] {
      if (++frames == 10)
        f.scene.Quit();
    };
    f.host.Run();
    EXPECT_GE(IdleWaits(*f.platform), 7);
  }
  {
    HostFixture f;  // a running routine keeps the loop awake
    Waiter* w = f.scene.CreateObject("Waiter")->AddComponent<Waiter>();
    w->StartRoutine(WaitLong());
    int frames = 0;
    f.host.beforeFrame = [&] {
      if (++frames == 10)
        f.scene.Quit();
    };
    f.host.Run();
    EXPECT_EQ(IdleWaits(*f.platform), 0);
  }
  {
    HostFixture f;  // so does input, and the app's own reason
    int frames = 0;
    f.host.beforeFrame = [&] {
      ++frames;
      if (frames % 2)
        f.scene.GetInput().QueuePointerMove({1, 1});
      if (frames == 10)
        f.scene.Quit();
    };
    f.host.keepAwake = [&] { return frames < 5; };
    f.host.Run();
    EXPECT_LE(IdleWaits(*f.platform), 3);
  }
}

TEST(AppHostTest, HeadlessEndToEnd) {
  TempFolder folder;
  Scene scene;
  AppHost host(scene);
  ASSERT_TRUE(
      host.Init(PlatformOptions{.headless = true, .headlessWidth = 120, .headlessHeight = 80}));
  EXPECT_EQ(host.GetPlatform()->PixelWidth(), 120);
  host.StepFrame(-1);
  host.StepFrame(-1);
  EXPECT_DOUBLE_EQ(host.GetPlatform()->Now(), 2.0 / 60.0);
  EXPECT_EQ(scene.GetInput().ScreenHeight(), 80);
  std::filesystem::path png = folder / "frame.png";
  ASSERT_TRUE(host.Screenshot(png.string()));
  EXPECT_GT(std::filesystem::file_size(png), 0u);
}

}  // namespace
}  // namespace tb::test
