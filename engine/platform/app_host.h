// AppHost: the main loop. Owns the platform backend, feeds its events to the scene, runs the
// scene's frames, builds and presents the draw list, and idles when nothing moves.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/platform.h"
#include "engine/render/draw_list.h"

namespace tb {

class Scene;

// The SDL window backend, or the headless one (software rendering, fixed frame time).
std::unique_ptr<Platform> MakePlatform(bool headless);

class AppHost {
 public:
  // The scene must outlive the host.
  explicit AppHost(Scene& scene);
  ~AppHost();
  AppHost(const AppHost&) = delete;
  AppHost& operator=(const AppHost&) = delete;

  // Makes the platform (MakePlatform(options.headless)) unless one was given with SetPlatform,
  // and starts it: Open, then StartDrawing. False when it cannot start (no display): the caller
  // reports it and exits.
  bool Init(const PlatformOptions& options) { return Open(options) && StartDrawing(); }
  // The start in two steps, so the scene can be built in between: Open makes the window and
  // sets the input's screen size; StartDrawing starts the renderer while a worker thread
  // rasterises the sprites and texts the scene shows now, which the first frame then only
  // uploads (it lays the scene out to find them, as every frame does).
  bool Open(const PlatformOptions& options);
  bool StartDrawing();
  // Use this backend instead of the one Init would make (tests, tools). Call before Init.
  void SetPlatform(std::unique_ptr<Platform> platform);

  // One frame: pump events into the scene's input, run scene.Frame(dt), build the draw list
  // (EmitWorld, then EmitUi) and present it. A negative dt means "the real time since the last
  // frame" from the platform's clock (the headless clock advances 1/60 s per frame).
  // With `present` false the frame runs but is not drawn (scripted runs draw only what a
  // screenshot asks for); Screenshot then draws the current frame first.
  void StepFrame(double dtOrNegativeForReal = -1, bool present = true);
  // Frames until the scene asks to quit or the window is closed, paced by vsync; when nothing
  // moves (no input, no running routines, the same picture as last frame) it waits for events
  // for up to ~100 ms instead of spinning.
  void Run();
  // One pass of Run's loop that never waits, for a loop that belongs to someone else (a browser
  // calls it once per animation frame). While nothing moves, passes skip the frame until an
  // event arrives or Run's idle wait would have ended, so an idle app costs almost nothing.
  void LoopPass();

  // Draws the current frame if it was not presented yet; writes it as a PNG. A failure is logged
  // and its reason given in `error`.
  bool Screenshot(const std::string& path, std::string* error = nullptr);
  const DrawList& LastDrawList() const { return list_; }

  Platform* GetPlatform() const { return platform_.get(); }
  Scene& GetScene() const { return scene_; }
  // True once the window was closed (or the OS asked the app to quit).
  bool CloseRequested() const { return closeRequested_; }
  bool InBackground() const { return inBackground_; }
  // Going to the background and back, as if the OS had said so (tests, automation). Away, game
  // time is held, the prefs are saved at once, onPause(true) runs and every frame advances no
  // time at all (the time away never counts); back, all of it resumes. `visible` false means the
  // window cannot be seen, so nothing is drawn until it is back; true (an unfocused desktop
  // window) keeps drawing the app's paused state.
  void SetBackground(bool background, bool visible = true);
  // The one call for a browser's visibilitychange (or any OS "the app is hidden" callback):
  // hidden pauses the app and draws nothing, shown resumes it.
  void OnVisibilityChange(bool hidden) { SetBackground(hidden, !hidden); }
  // False while the window is out of sight (minimised, hidden tab).
  bool CanDraw() const { return canDraw_; }
  // The screen takes another size, as a resized window or a turned phone gives it (tests,
  // automation): the next frame's pump brings the size to the scene. False, with the reason in
  // `error`, when the backend cannot.
  bool Resize(int width, int height, std::string& error);

  // Called with true when the app goes to the background (game time is paused too) and false
  // when it comes back: the app pauses and resumes audio here (AudioDevice::PauseAll).
  std::function<void(bool paused)> onPause;
  // Called each frame after the platform's events are pumped and before scene.Frame: the
  // automation driver queues its scripted input here.
  std::function<void()> beforeFrame;
  // While this returns true, Run never idles (a script is running, a fade is playing).
  std::function<bool()> keepAwake;
  // Called once, right after the first frame is presented: work the first picture does not need
  // waits here (the app opens its audio device).
  std::function<void()> afterFirstPresent;

 private:
  bool IsIdle() const;
  // StepFrame's frame; drawnNext says the caller draws it right after (Run and LoopPass call Draw
  // themselves), so the frame before the first picture can leave its save to that picture.
  void RunFrame(double dt, bool present, bool drawnNext);
  void Apply(const PlatformEvents& events);
  // Builds the draw list and presents it; with onlyIfChanged, a picture equal to the last one
  // is not presented again unless the window asked for a redraw.
  void Draw(bool onlyIfChanged = false);

  Scene& scene_;
  std::unique_ptr<Platform> platform_;
  DrawList list_, previous_;
  double lastNow_ = -1;
  double lastPass_ = -1;  // platform time of LoopPass's last frame
  bool sawEvents_ = false;
  bool presented_ = false;  // the current frame has been drawn
  bool shownOnce_ = false;
  bool firstPresentDone_ = false;  // afterFirstPresent has run
  bool redrawNeeded_ = false;
  bool closeRequested_ = false;
  bool inBackground_ = false;
  bool canDraw_ = true;
};

}  // namespace tb
