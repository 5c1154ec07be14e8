// SpriteCache: SVG sprites rasterised to SDL textures at the size they are drawn, kept per
// sprite and size bucket with least-recently-used eviction.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "engine/render/svg_root.h"
#include "engine/render/texture_lru.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace tb {

class PreparedRasters;

// The raster size for a sprite drawn `pixels` wide (or high): rounded up to a step that grows
// with the size (32 px up to 256, then 128 up to 1024, then 256; at most 4096), so a sprite
// that is resized stays crisp while the cache holds few textures per sprite.
int SpriteSizeBucket(float pixels);

// What a sprite's rasters are made from: the file's text (so a new size needs no disk read) and
// the natural size.
struct SpriteSource {
  std::string svg;
  int width = 0, height = 0;
};

// Reads and measures the sprite made under `id` (sprite_texts.h), else assets/sprites/<id>.svg;
// false with the reason (no file, not a readable SVG, empty).
bool ReadSpriteSource(const std::string& id, SpriteSource& out, std::string& why);
// The cache's key for `id` drawn at about width x height pixels: one per size bucket.
std::string SpriteKey(const std::string& id, float width, float height);
// The raster's size for that bucket (the natural aspect kept, covering the bucket both ways).
void SpriteRasterSize(const SpriteSource& src, float width, float height, int& w, int& h);
// True when the cache makes a w x h raster whole (then it can be made ahead, off the renderer's
// thread); a larger one goes into its texture a band of rows at a time.
bool SpriteRasterIsWhole(int w, int h);
// The SVG rasterised at w x h pixels (RGBA), or null, with the reason in IMG_GetError. Safe on
// any thread: nothing is shared between calls.
SDL_Surface* RasteriseSprite(const SpriteSource& src, int w, int h);

class SpriteCache {
 public:
  explicit SpriteCache(SDL_Renderer* renderer);
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The texture for assets/sprites/<id>.svg drawn at about width x height pixels, or null when
  // the file is missing or unreadable (logged once per id).
  SDL_Texture* Get(const std::string& id, float width, float height);

  size_t TextureCount() const { return textures_.Count(); }
  size_t Bytes() const { return textures_.Bytes(); }
  // Eviction starts past either limit; the most recently used texture always stays.
  void SetLimits(size_t maxTextures, size_t maxBytes) {
    textures_.SetLimits(maxTextures, maxBytes);
  }
  // The textures drawn since the last BeginFrame (the painter begins one per frame).
  void BeginFrame() { textures_.BeginFrame(); }
  // While on, the textures the frame has used outlive their eviction until EndFrame (the painter
  // looks a whole frame up before it draws it).
  void KeepFrameTextures(bool on) { textures_.KeepFrameValuesUntilEndFrame(on); }
  void EndFrame() { textures_.EndFrame(); }
  const TextureLru<SDL_Texture*>& Textures() const { return textures_; }
  // Rasters made ahead (sources and pixels under this cache's keys), taken instead of reading
  // and rasterising again while set; null stops looking. The caller keeps them alive.
  void UsePrepared(PreparedRasters* prepared) { prepared_ = prepared; }

 private:
  const SpriteSource* LoadSource(const std::string& id);
  // A texture `width` pixels wide made from bands of rows, with its size in `bytes`; null when
  // the file's root does not allow cutting it or a band fails.
  SDL_Texture* RasteriseInBands(const std::string& svg, int width, size_t& bytes);

  SDL_Renderer* renderer_;
  PreparedRasters* prepared_ = nullptr;
  std::map<std::string, SpriteSource> sources_;
  std::set<std::string> missing_;
  TextureLru<SDL_Texture*> textures_;
};

}  // namespace tb
