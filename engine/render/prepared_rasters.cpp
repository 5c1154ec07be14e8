// Rasterising a draw list's sprites and texts ahead, and the worker thread that does it.
#include "engine/render/prepared_rasters.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/automation/startup_steps.h"
#include "engine/render/sdl_painter.h"
#include "engine/render/text_cache.h"

namespace tb {

PreparedRasters::~PreparedRasters() {
  for (auto* held : {&sprites_, &texts_})
    for (auto& [key, surface] : *held)
      SDL_FreeSurface(surface);
  fonts_.Close();
  if (ttfStarted_)
    TTF_Quit();
}

SDL_Surface* PreparedRasters::Take(std::map<std::string, SDL_Surface*>& from,
                                   const std::string& key) {
  auto it = from.find(key);
  if (it == from.end())
    return nullptr;
  SDL_Surface* surface = it->second;
  from.erase(it);
  ++taken_;
  return surface;
}

bool PreparedRasters::TakeSpriteSource(const std::string& id, SpriteSource& out) {
  auto it = sources_.find(id);
  if (it == sources_.end())
    return false;
  out = std::move(it->second);
  sources_.erase(it);
  return true;
}

void PreparedRasters::Prepare(const DrawList& list) {
  const double start = StartupClock();
  for (const DrawCommand& c : list.commands) {
    if (c.kind == DrawCommand::Kind::Triangles)
      PrepareSprite(c);
    else
      PrepareText(c);
  }
  AddStartupTime("rasters ahead", StartupClock() - start);
}

void PreparedRasters::PrepareSprite(const DrawCommand& c) {
  if (c.sprite.empty() || c.vertices.empty() || unreadable_.count(c.sprite))
    return;
  const Vec2 size = SpriteDrawSize(c);
  std::string key = SpriteKey(c.sprite, size.x, size.y);
  if (sprites_.count(key))
    return;
  auto it = sources_.find(c.sprite);
  if (it == sources_.end()) {
    SpriteSource src;
    std::string why;
    if (!ReadSpriteSource(c.sprite, src, why)) {
      unreadable_[c.sprite] = true;
      return;
    }
    it = sources_.emplace(c.sprite, std::move(src)).first;
  }
  int w = 0, h = 0;
  SpriteRasterSize(it->second, size.x, size.y, w, h);
  if (!SpriteRasterIsWhole(w, h))
    return;  // the cache makes it in bands, straight into its texture
  if (SDL_Surface* surface = RasteriseSprite(it->second, w, h)) {
    sprites_.emplace(std::move(key), surface);
    ++made_;
  }
}

void PreparedRasters::PrepareText(const DrawCommand& c) {
  const int pixels = TextDrawPixels(c);
  if (c.text.empty() || pixels <= 0 || ttfFailed_)
    return;
  std::string key = TextKey(c.text, pixels, c.bold, TextWrapWidth(c), c.align);
  if (texts_.count(key))
    return;
  if (!ttfStarted_) {
    ttfStarted_ = TTF_Init() == 0;
    ttfFailed_ = !ttfStarted_;
    if (ttfFailed_)
      return;
  }
  TTF_Font* font = fonts_.At(pixels, c.bold);
  if (!font)
    return;
  if (SDL_Surface* surface = RenderText(font, c.text, TextWrapWidth(c), c.align)) {
    texts_.emplace(std::move(key), surface);
    ++made_;
  }
}

RasterAhead::~RasterAhead() {
  Finish();
}

int RasterAhead::Run(void* self) {
  auto* ahead = static_cast<RasterAhead*>(self);
  try {
    ahead->rasters_->Prepare(ahead->list_);
  } catch (...) {
    // Out of memory half way: what was made stays usable, the rest is rasterised as it is drawn.
  }
  return 0;
}

bool RasterAhead::Start(DrawList list) {
  if (thread_)
    return false;
  bool any = false;
  for (const DrawCommand& c : list.commands)
    any = any || !c.sprite.empty() || !c.text.empty();
  if (!any)
    return false;
  list_ = std::move(list);
  rasters_ = std::make_unique<PreparedRasters>();
  // SDL sets up two things lazily on their first use, unguarded: this thread's error message
  // slot and the CPU features that size a surface's pixel alignment. Both are set up here,
  // before the worker exists, so its surfaces and errors only read them.
  SDL_ClearError();
  SDL_SIMDGetAlignment();
  // Everything above happens before the worker starts; it touches nothing else until Finish.
  thread_ = SDL_CreateThread(&RasterAhead::Run, "tb_raster_ahead", this);
  if (!thread_) {
    rasters_.reset();
    return false;
  }
  return true;
}

std::unique_ptr<PreparedRasters> RasterAhead::Finish() {
  if (!thread_)
    return nullptr;
  SDL_WaitThread(thread_, nullptr);
  thread_ = nullptr;
  return std::move(rasters_);
}

}  // namespace tb
