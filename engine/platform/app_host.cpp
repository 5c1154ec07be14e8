// The main loop: events in, one scene frame, the draw list out, idling when nothing moves.
#include "engine/platform/app_host.h"

#include <utility>

#include "engine/automation/startup_steps.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/render/prepared_rasters.h"

namespace tb {

namespace {
constexpr double kIdleWaitSeconds = 0.1;
constexpr double kFrameSeconds = 1.0 / 60.0;
}  // namespace

AppHost::AppHost(Scene& scene) : scene_(scene) {}
AppHost::~AppHost() = default;

void AppHost::SetPlatform(std::unique_ptr<Platform> platform) {
  platform_ = std::move(platform);
}

bool AppHost::Open(const PlatformOptions& options) {
  if (!platform_)
    platform_ = MakePlatform(options.headless);
  if (!platform_ || !platform_->Open(options)) {
    platform_.reset();
    return false;
  }
  scene_.GetInput().SetScreenSize(platform_->PixelWidth(), platform_->PixelHeight());
  return true;
}

bool AppHost::StartDrawing() {
  if (!platform_)
    return false;
  // The draw list of the scene as it stands: the first frame's, unless its Starts and Updates
  // change what shows. The worker gets its own copy and touches nothing else.
  DrawList first;
  first.screenWidth = platform_->PixelWidth();
  first.screenHeight = platform_->PixelHeight();
  EmitWorld(scene_, first);
  EmitUi(scene_, first);
  MarkStartupStep("first list");
  RasterAhead ahead;
  ahead.Start(std::move(first));
  const bool started = platform_->StartDrawing();
  std::unique_ptr<PreparedRasters> prepared = ahead.Finish();
  MarkStartupStep("rasters ahead joined");
  if (!started) {
    platform_.reset();
    return false;
  }
  platform_->UsePreparedRasters(std::move(prepared));
  scene_.GetInput().SetScreenSize(platform_->PixelWidth(), platform_->PixelHeight());
  return true;
}

void AppHost::SetBackground(bool background, bool visible) {
  canDraw_ = !background || visible;
  if (background == inBackground_)
    return;
  inBackground_ = background;
  Log::Info(background ? "app: in the background, paused" : "app: back in the foreground");
  scene_.SetInBackground(background);
  if (background) {
    // The OS may end a backgrounded app without another word: save now.
    if (Prefs* prefs = scene_.GetPrefs())
      prefs->FlushNow();  // without waiting for a retry delay
  } else {
    lastNow_ = -1;  // the time away is not a frame's worth of real time
    redrawNeeded_ = true;
  }
  if (onPause)
    onPause(background);
}

bool AppHost::Resize(int width, int height, std::string& error) {
  if (!platform_) {
    error = "no platform";
    return false;
  }
  if (!platform_->Resize(width, height, error))
    return false;
  redrawNeeded_ = true;
  return true;
}

void AppHost::Apply(const PlatformEvents& events) {
  if (events.quit)
    closeRequested_ = true;
  // Both flags in one pump mean "away and back": the last change is always the foreground.
  if (events.wentToBackground)
    SetBackground(true, !events.hidden);
  if (events.cameToForeground)
    SetBackground(false);
  if (events.redraw || events.cameToForeground)
    redrawNeeded_ = true;
}

void AppHost::StepFrame(double dt, bool present) {
  RunFrame(dt, present, present);
}

void AppHost::RunFrame(double dt, bool present, bool drawnNext) {
  if (!platform_)
    return;
  InputState& input = scene_.GetInput();
  Apply(platform_->PumpEvents(input));
  if (beforeFrame)
    beforeFrame();
  sawEvents_ = input.HasQueuedEvents();

  double now = platform_->Now();
  if (dt < 0)
    dt = lastNow_ < 0 ? kFrameSeconds : now - lastNow_;
  lastNow_ = now;
  // Away, frames still run (the paused state is laid out and drawn, input meets the paused
  // screen) but neither game nor real time moves: routines and countdowns wait for the return.
  if (inBackground_) {
    dt = 0;
    lastNow_ = -1;
  }
  // The frame before the first picture leaves its save (a synced file write, on a first start)
  // until that picture is presented: Draw writes it then.
  if (drawnNext && !shownOnce_)
    scene_.HoldPrefsFlush(true);
  scene_.Frame(dt);
  MarkStartupStep("frame");
  presented_ = false;
  if (present)
    Draw();
}

void AppHost::Draw(bool onlyIfChanged) {
  // Keep last frame's list to compare with, reusing both lists' storage.
  std::swap(list_, previous_);
  list_.commands.clear();
  list_.clearColor = DrawList{}.clearColor;
  list_.screenWidth = platform_->PixelWidth();
  list_.screenHeight = platform_->PixelHeight();
  EmitWorld(scene_, list_);
  EmitUi(scene_, list_);
  MarkStartupStep("lists");
  // An unchanged picture stays on screen as it is: presenting it again would only burn power.
  if (onlyIfChanged && shownOnce_ && !redrawNeeded_ && list_ == previous_) {
    presented_ = true;
    return;
  }
  platform_->Present(list_);
  presented_ = true;
  shownOnce_ = true;
  redrawNeeded_ = false;
  if (scene_.PrefsFlushHeld()) {
    scene_.HoldPrefsFlush(false);
    if (Prefs* prefs = scene_.GetPrefs())
      prefs->Flush();
  }
  if (!firstPresentDone_) {
    firstPresentDone_ = true;
    if (afterFirstPresent)
      afterFirstPresent();
  }
}

bool AppHost::IsIdle() const {
  const InputState& input = scene_.GetInput();
  if (sawEvents_ || input.HasQueuedEvents() || input.PointerHeld())
    return false;
  if (scene_.Routines().Count() != 0)
    return false;
  if (keepAwake && keepAwake())
    return false;
  return list_ == previous_;
}

void AppHost::Run() {
  if (!platform_)
    return;
  while (!closeRequested_ && !scene_.QuitRequested()) {
    if (inBackground_ && !canDraw_) {
      // Out of sight the surface may be gone: no frames, no drawing; only listen for the way
      // back.
      platform_->WaitForEvents(kIdleWaitSeconds);
      Apply(platform_->PumpEvents(scene_.GetInput()));
      continue;
    }
    if (inBackground_) {
      // An unfocused window still shows the app: run timeless frames so the paused state is
      // drawn, at a slow pace, presenting only a changed picture.
      platform_->WaitForEvents(kIdleWaitSeconds);
      RunFrame(0, false, true);
      Draw(true);
      continue;
    }
    if (IsIdle())
      platform_->WaitForEvents(kIdleWaitSeconds);
    double before = platform_->Now();
    RunFrame(-1, false, true);
    Draw(true);
    // Vsync paces the loop; if the driver ignores it, do not run faster than 60 frames a second.
    double spent = platform_->Now() - before;
    if (spent < kFrameSeconds * 0.5)
      platform_->WaitForEvents(kFrameSeconds - spent);
  }
  if (Prefs* prefs = scene_.GetPrefs())
    prefs->FlushNow();
}

void AppHost::LoopPass() {
  if (!platform_)
    return;
  if (inBackground_) {
    Apply(platform_->PumpEvents(scene_.GetInput()));
    return;
  }
  const double now = platform_->Now();
  if (IsIdle() && now - lastPass_ < kIdleWaitSeconds && !platform_->HasPendingEvents())
    return;
  lastPass_ = now;
  RunFrame(-1, false, true);
  Draw(true);
}

bool AppHost::Screenshot(const std::string& path, std::string* error) {
  std::string why;
  bool ok = false;
  if (!platform_) {
    why = "no platform";
  } else {
    if (!presented_)
      Draw();
    ok = platform_->SaveScreenshot(path, why);
  }
  if (!ok) {
    Log::Error("screenshot: cannot write " + path + " (" + why + ")");
    if (error)
      *error = why;
  }
  return ok;
}

}  // namespace tb
