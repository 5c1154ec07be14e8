// SdlPlatform: the windowed backend. A resizable high-DPI window with a vsynced renderer,
// touch and mouse as one pointer, and the app lifecycle events.
#pragma once

#include <memory>

#include <SDL.h>

#include "engine/platform/platform.h"
#include "engine/render/sdl_painter.h"
#include "engine/sdl/sdl_events.h"

namespace tb {

class SdlPlatform : public Platform {
 public:
  SdlPlatform() = default;
  ~SdlPlatform() override;

  bool Init(const PlatformOptions& options) override { return Open(options) && StartDrawing(); }
  // The window, at the pixel size it has before any renderer (the drawable's size where the
  // display scales, else the window's).
  bool Open(const PlatformOptions& options) override;
  bool StartDrawing() override;
  void UsePreparedRasters(std::unique_ptr<PreparedRasters> rasters) override;
  PlatformEvents PumpEvents(InputState& input) override;
  void Present(const DrawList& list) override;
  bool SaveScreenshot(const std::string& path, std::string& error) override;
  double Now() override;
  void WaitForEvents(double timeoutSeconds) override;
  bool HasPendingEvents() override;
  int PixelWidth() const override { return pixelW_; }
  int PixelHeight() const override { return pixelH_; }
  // Asks the window system for a window of that many pixels (at the display's density); the
  // window's own size-changed event then brings it in, as a resize by the player does.
  bool Resize(int width, int height, std::string& error) override;

 private:
  void ReadGeometry();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
  SdlEventTranslator translator_;
  DrawList last_;
  bool hasFrame_ = false;
  bool videoStarted_ = false;
  int pixelW_ = 0, pixelH_ = 0;
  Uint64 start_ = 0;
};

}  // namespace tb
