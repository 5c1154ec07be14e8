// PainterFrame: frames drawn by the app's painter through SDL's software renderer into a surface,
// for tests that compare what two ways of drawing put on screen.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render/sdl_painter.h"

namespace tb::test {

class PainterFrame {
 public:
  PainterFrame(int w, int h)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (renderer_)
      painter_ = std::make_unique<SdlPainter>(renderer_);
  }
  ~PainterFrame() {
    painter_.reset();
    if (renderer_)
      SDL_DestroyRenderer(renderer_);
    if (surface_)
      SDL_FreeSurface(surface_);
  }
  PainterFrame(const PainterFrame&) = delete;
  PainterFrame& operator=(const PainterFrame&) = delete;

  bool Ok() const { return painter_ != nullptr; }
  SdlPainter& Painter() { return *painter_; }
  void Draw(const DrawList& list) {
    painter_->Draw(list);
    SDL_RenderPresent(renderer_);
  }
  Uint32 Pixel(int x, int y) const {
    return static_cast<const Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
  }
  std::vector<Uint32> Pixels() const {
    const auto* p = static_cast<const Uint32*>(surface_->pixels);
    return {p, p + surface_->h * (surface_->pitch / 4)};
  }
  int Width() const { return surface_->w; }
  int Height() const { return surface_->h; }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
};

}  // namespace tb::test
