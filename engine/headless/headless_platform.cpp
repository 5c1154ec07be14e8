// The headless backend: software rendering on a surface and a fixed clock.
#include "engine/headless/headless_platform.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/render/png_file.h"
#include "engine/render/prepared_rasters.h"
#include "engine/render/sdl_painter.h"

namespace tb {

HeadlessPlatform::HeadlessPlatform() = default;

HeadlessPlatform::~HeadlessPlatform() {
  painter_.reset();  // its textures belong to the renderer
  if (renderer_)
    SDL_DestroyRenderer(renderer_);
  if (surface_)
    SDL_FreeSurface(surface_);
}

bool HeadlessPlatform::Open(const PlatformOptions& options) {
  width_ = options.headlessWidth > 0 ? options.headlessWidth : 1080;
  height_ = options.headlessHeight > 0 ? options.headlessHeight : 1920;
  // The software renderer draws into plain memory: no SDL_Init, no video driver.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) {
    Log::Error(std::string("headless: no surface: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool HeadlessPlatform::StartDrawing() {
  if (!surface_)
    return false;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Error(std::string("headless: no software renderer: ") + SDL_GetError());
    return false;
  }
  painter_ = std::make_unique<SdlPainter>(renderer_);
  return true;
}

void HeadlessPlatform::UsePreparedRasters(std::unique_ptr<PreparedRasters> rasters) {
  if (painter_)
    painter_->UsePrepared(std::move(rasters));
}

PlatformEvents HeadlessPlatform::PumpEvents(InputState& input) {
  input.SetScreenSize(width_, height_);
  PlatformEvents events;
  events.redraw = resized_;
  resized_ = false;
  return events;
}

bool HeadlessPlatform::Resize(int width, int height, std::string& error) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = std::string("no surface of that size: ") + SDL_GetError();
    return false;
  }
  // The software renderer draws into one surface for good: a new size takes a new renderer, and
  // the painter's textures belong to the old one.
  const bool drawing = renderer_ != nullptr;
  painter_.reset();
  if (renderer_)
    SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (surface_)
    SDL_FreeSurface(surface_);
  surface_ = surface;
  width_ = width;
  height_ = height;
  resized_ = true;
  if (drawing && !StartDrawing()) {
    error = "no software renderer for the new size";
    return false;
  }
  return true;
}

void HeadlessPlatform::Present(const DrawList& list) {
  if (painter_) {
    painter_->Draw(list);
    SDL_RenderPresent(renderer_);  // runs the queued drawing into the surface
  }
  now_ += kFrameSeconds;
}

bool HeadlessPlatform::SaveScreenshot(const std::string& path, std::string& error) {
  if (!surface_) {
    error = "no picture";
    return false;
  }
  return WritePngFile(surface_, path, &error);
}

}  // namespace tb
