// HeadlessPlatform: the engine with no window. Draws with SDL's software renderer into a
// surface of a chosen pixel size, advances a fixed 1/60 s per presented frame and writes the
// surface as a PNG on request. Needs no display and no video driver.
#pragma once

#include <memory>

#include "engine/platform/platform.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace tb {

class SdlPainter;

class HeadlessPlatform : public Platform {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  HeadlessPlatform();
  ~HeadlessPlatform() override;

  bool Init(const PlatformOptions& options) override { return Open(options) && StartDrawing(); }
  bool Open(const PlatformOptions& options) override;  // the surface
  bool StartDrawing() override;                        // its software renderer
  void UsePreparedRasters(std::unique_ptr<PreparedRasters> rasters) override;
  // No events of its own: input comes from a script or a test. Keeps the screen size current.
  PlatformEvents PumpEvents(InputState& input) override;
  void Present(const DrawList& list) override;
  bool SaveScreenshot(const std::string& path, std::string& error) override;
  double Now() override { return now_; }
  void WaitForEvents(double) override {}
  int PixelWidth() const override { return width_; }
  int PixelHeight() const override { return height_; }
  // A new surface (and renderer) of that size; the next pump reports it.
  bool Resize(int width, int height, std::string& error) override;

  // The rendered frame in RGBA byte order: the PNG writer takes it without a converted copy.
  SDL_Surface* Surface() const { return surface_; }
  // Its render caches, for tests and benchmarks; null before Init.
  SdlPainter* Painter() const { return painter_.get(); }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
  int width_ = 0, height_ = 0;
  bool resized_ = false;  // the next pump asks for a redraw
  double now_ = 0;
};

}  // namespace tb
