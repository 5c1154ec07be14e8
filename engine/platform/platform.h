// Platform: what the main loop needs from a backend (SDL window or headless surface).
#pragma once

#include <memory>
#include <string>

#include "engine/core/input.h"
#include "engine/render/draw_list.h"

namespace tb {

class PreparedRasters;

struct PlatformOptions {
  bool headless = false;
  int windowWidth = 540;  // logical window size; drawn at the display's pixel density
  int windowHeight = 960;
  std::string title = "Tinkerbox";
  int headlessWidth = 1080;  // the headless surface, in pixels
  int headlessHeight = 1920;
};

// Both lifecycle flags set means the app went away and came back within one pump.
struct PlatformEvents {
  bool quit = false;
  bool wentToBackground = false;
  bool cameToForeground = false;
  bool redraw = false;  // the window's picture was lost, uncovered or resized: draw again
  // With wentToBackground: the window cannot be seen at all (minimised, tab hidden, app sent
  // away), so nothing is drawn until it comes back. Without it the window only lost the focus
  // and still shows the app's paused state.
  bool hidden = false;
};

class Platform {
 public:
  virtual ~Platform() = default;
  // False when the backend cannot start (no display): the caller reports it and exits.
  virtual bool Init(const PlatformOptions& options) = 0;
  // The same start in two steps, for a host that works in between: Open makes what fixes the
  // pixel size (the window), StartDrawing what draws into it (the renderer, which takes long on
  // some machines). A backend that starts in one piece does it all in Open.
  virtual bool Open(const PlatformOptions& options) { return Init(options); }
  virtual bool StartDrawing() { return true; }
  // Sprite and text pixels made ahead for the next frame, for the backend's render caches to
  // take instead of rasterising (a backend without such caches drops them).
  virtual void UsePreparedRasters(std::unique_ptr<PreparedRasters> rasters);
  // Moves window, mouse, touch and key events into the input queue (screen pixels, origin bottom
  // left) and keeps the input's screen size current.
  virtual PlatformEvents PumpEvents(InputState& input) = 0;
  // Draws the list and presents it (vsync in a window).
  virtual void Present(const DrawList& list) = 0;
  // Writes the last presented frame as a PNG; false, with the reason in `error`, unless the
  // whole file was written.
  virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
  // Seconds since an arbitrary start; the headless backend advances a fixed step per frame.
  virtual double Now() = 0;
  // Sleeps until an event arrives or the timeout passes (idle frames do not spin the CPU).
  virtual void WaitForEvents(double timeoutSeconds) = 0;
  // True when events wait to be pumped (a host that cannot wait polls this instead).
  virtual bool HasPendingEvents() { return false; }
  virtual int PixelWidth() const = 0;
  virtual int PixelHeight() const = 0;
  // Gives the screen another size in pixels, as the player resizing the window or turning the
  // phone would: the new size reaches the input at the next PumpEvents, with a redraw, the way
  // the window's own resize does. False, with the reason in `error`, when the backend cannot.
  virtual bool Resize(int width, int height, std::string& error) {
    (void)width, (void)height;
    error = "this backend cannot change its size";
    return false;
  }
};

}  // namespace tb
