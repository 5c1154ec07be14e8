// SpriteCache: SVG sprites rasterised to SDL textures at the size they are drawn, kept per
// sprite and size bucket with least-recently-used eviction.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "engine/render/texture_lru.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace tb {

// The raster size for a sprite drawn `pixels` wide (or high): rounded up to a step that grows
// with the size (32 px up to 256, then 128 up to 1024, then 256; at most 4096), so a sprite
// that is resized stays crisp while the cache holds few textures per sprite.
int SpriteSizeBucket(float pixels);

// The natural size from the root element's width and height when both are plain pixels: the
// size the rasteriser gives the image at scale 1 (rounded up), without rasterising it. False
// for anything else (other units, percentages, only a viewBox), which is measured instead.
bool SvgHeaderSize(const std::string& svg, int& width, int& height);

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
  const TextureLru<SDL_Texture*>& Textures() const { return textures_; }

 private:
  struct Source {
    std::string svg;            // the file's text, so a new size needs no disk read
    int width = 0, height = 0;  // natural size
  };
  const Source* LoadSource(const std::string& id);

  SDL_Renderer* renderer_;
  std::map<std::string, Source> sources_;
  std::set<std::string> missing_;
  TextureLru<SDL_Texture*> textures_;
};

}  // namespace tb
