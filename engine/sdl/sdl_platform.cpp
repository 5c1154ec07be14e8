// The windowed SDL backend.
#include "engine/sdl/sdl_platform.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/automation/startup_steps.h"
#include "engine/core/log.h"
#include "engine/render/png_file.h"
#include "engine/render/prepared_rasters.h"

namespace tb {

SdlPlatform::~SdlPlatform() {
  painter_.reset();  // its textures belong to the renderer
  if (renderer_)
    SDL_DestroyRenderer(renderer_);
  if (window_)
    SDL_DestroyWindow(window_);
  if (videoStarted_)
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlPlatform::Open(const PlatformOptions& options) {
  // One pointer: no mouse copies of touches, no touch copies of clicks.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The phone's back key arrives as a key (AC Back) instead of closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("window: SDL video did not start: ") + SDL_GetError());
    return false;
  }
  videoStarted_ = true;
  MarkStartupStep("video");
  start_ = SDL_GetPerformanceCounter();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
  // The browser's renderer is always WebGL: a window made for it at once is not made again when
  // the renderer starts (each time the canvas's drawing buffer is sized anew).
  flags |= SDL_WINDOW_OPENGL;
#endif
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.windowWidth, options.windowHeight, flags);
  if (!window_) {
    Log::Error(std::string("window: cannot open: ") + SDL_GetError());
    return false;
  }
  MarkStartupStep("window");
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
#if SDL_VERSION_ATLEAST(2, 26, 0)
  SDL_GetWindowSizeInPixels(window_, &pixelW_, &pixelH_);
#else
  pixelW_ = ww, pixelH_ = wh;
#endif
  translator_.SetGeometry(ww, wh, pixelW_, pixelH_);
  return true;
}

bool SdlPlatform::StartDrawing() {
  if (!window_)
    return false;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) {
    Log::Info(std::string("window: no accelerated renderer (") + SDL_GetError() +
              "), drawing in software");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    Log::Error(std::string("window: no renderer: ") + SDL_GetError());
    return false;
  }
  MarkStartupStep("renderer");
  painter_ = std::make_unique<SdlPainter>(renderer_);
  ReadGeometry();
  return true;
}

void SdlPlatform::UsePreparedRasters(std::unique_ptr<PreparedRasters> rasters) {
  if (painter_)
    painter_->UsePrepared(std::move(rasters));
}

void SdlPlatform::ReadGeometry() {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &pixelW_, &pixelH_);
  translator_.SetGeometry(ww, wh, pixelW_, pixelH_);
}

PlatformEvents SdlPlatform::PumpEvents(InputState& input) {
  PlatformEvents events;
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (translator_.Translate(e, input, events))
      ReadGeometry();
  input.SetScreenSize(pixelW_, pixelH_);
  return events;
}

bool SdlPlatform::Resize(int width, int height, std::string& error) {
  if (!window_) {
    error = "no window";
    return false;
  }
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  // Pixels to window units: the same density as now (1 without a high-density display).
  const double sx = pixelW_ > 0 ? static_cast<double>(ww) / pixelW_ : 1.0;
  const double sy = pixelH_ > 0 ? static_cast<double>(wh) / pixelH_ : 1.0;
  const int w = std::max(1, static_cast<int>(std::lround(width * sx)));
  const int h = std::max(1, static_cast<int>(std::lround(height * sy)));
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0)
    SDL_RestoreWindow(window_);
  SDL_SetWindowSize(window_, w, h);
  return true;
}

void SdlPlatform::Present(const DrawList& list) {
  painter_->Draw(list);
  MarkStartupStep("draw");
  if (StartupStepsWanted()) {
    // The drawing calls apart from the swap: the first frame's compile its shaders here.
    SDL_RenderFlush(renderer_);
    MarkStartupStep("draw calls");
  }
  SDL_RenderPresent(renderer_);
  MarkStartupStep("present");
  last_ = list;
  hasFrame_ = true;
}

bool SdlPlatform::SaveScreenshot(const std::string& path, std::string& error) {
  if (!hasFrame_) {
    error = "nothing presented yet";
    return false;
  }
  // The back buffer is undefined after a present: draw the last frame again and read it back.
  painter_->Draw(last_);
  // Read in the PNG's own byte order (RGBA), so the encoder takes the picture as it is instead of
  // converting a second whole-screen copy.
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, pixelW_, pixelH_, 32, SDL_PIXELFORMAT_RGBA32);
  const bool read = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                 shot->pixels, shot->pitch) == 0;
  if (!read)
    error = SDL_GetError();
  const bool ok = read && WritePngFile(shot, path, &error);
  if (shot)
    SDL_FreeSurface(shot);
  return ok;
}

double SdlPlatform::Now() {
  return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPlatform::WaitForEvents(double timeoutSeconds) {
  int ms = std::max(0, static_cast<int>(std::lround(timeoutSeconds * 1000.0)));
  SDL_WaitEventTimeout(nullptr, ms);
}

bool SdlPlatform::HasPendingEvents() {
  SDL_PumpEvents();
  return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

}  // namespace tb
