// PreparedRasters: the sprite and text pixels a draw list needs, made ahead of their textures (on
// a worker thread while the window's renderer starts, so the first frame only uploads them). Kept
// under the caches' own keys and made by the caches' own raster calls, so a cache that takes one
// gets the pixels it would have made.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/draw_list.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/text_fonts.h"

struct SDL_Surface;
struct SDL_Thread;

namespace tb {

class PreparedRasters {
 public:
  PreparedRasters() = default;
  // Frees every raster and font nobody took.
  ~PreparedRasters();
  PreparedRasters(const PreparedRasters&) = delete;
  PreparedRasters& operator=(const PreparedRasters&) = delete;

  // Rasterises every sprite and text `list` draws that is not prepared yet. What fails (a
  // missing file, a font that does not open) is skipped without a word: the cache meets the same
  // failure when it draws and reports it as usual. Uses SDL_ttf from the calling thread.
  void Prepare(const DrawList& list);

  // The prepared pixels under a cache key, now the caller's to free; null when there are none.
  SDL_Surface* TakeSprite(const std::string& key) { return Take(sprites_, key); }
  SDL_Surface* TakeText(const std::string& key) { return Take(texts_, key); }
  // The file read for a sprite, moved out; false when it was not read.
  bool TakeSpriteSource(const std::string& id, SpriteSource& out);
  // The fonts the texts were rendered with, for the caller to adopt.
  TextFonts& Fonts() { return fonts_; }

  size_t Made() const { return made_; }
  size_t Taken() const { return taken_; }

 private:
  SDL_Surface* Take(std::map<std::string, SDL_Surface*>& from, const std::string& key);
  void PrepareSprite(const DrawCommand& c);
  void PrepareText(const DrawCommand& c);

  std::map<std::string, SDL_Surface*> sprites_, texts_;
  std::map<std::string, SpriteSource> sources_;
  std::map<std::string, bool> unreadable_;  // sprite ids whose file could not be read
  TextFonts fonts_;                         // closed before this start of SDL_ttf is stopped
  bool ttfStarted_ = false, ttfFailed_ = false;
  size_t made_ = 0, taken_ = 0;
};

// Prepare run on a worker thread: Start hands it a draw list, Finish waits and gives the rasters
// back. Where threads cannot start (a browser build without them) Start says so and nothing is
// prepared: the caches rasterise as they draw.
class RasterAhead {
 public:
  RasterAhead() = default;
  ~RasterAhead();  // waits for a worker still running
  RasterAhead(const RasterAhead&) = delete;
  RasterAhead& operator=(const RasterAhead&) = delete;

  bool Start(DrawList list);
  // The rasters (null if no worker ran); the worker has ended when this returns.
  std::unique_ptr<PreparedRasters> Finish();

 private:
  static int Run(void* self);

  DrawList list_;
  std::unique_ptr<PreparedRasters> rasters_;
  SDL_Thread* thread_ = nullptr;
};

}  // namespace tb
