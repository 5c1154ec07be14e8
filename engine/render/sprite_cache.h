// SpriteCache: SVG sprites rasterised to SDL textures at the size they are drawn, kept per
// sprite and size bucket with least-recently-used eviction.
#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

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
  explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The texture for assets/sprites/<id>.svg drawn at about width x height pixels, or null when
  // the file is missing or unreadable (logged once per id).
  SDL_Texture* Get(const std::string& id, float width, float height);

  size_t TextureCount() const { return lru_.size(); }
  size_t Bytes() const { return bytes_; }
  // Eviction starts past either limit; the most recently used texture always stays.
  void SetLimits(size_t maxTextures, size_t maxBytes) {
    maxTextures_ = maxTextures;
    maxBytes_ = maxBytes;
  }

 private:
  struct Entry {
    std::string key;
    SDL_Texture* texture;
    size_t bytes;
  };
  struct Source {
    std::string svg;            // the file's text, so a new size needs no disk read
    int width = 0, height = 0;  // natural size
  };
  const Source* LoadSource(const std::string& id);
  void Evict();

  SDL_Renderer* renderer_;
  std::map<std::string, Source> sources_;
  std::set<std::string> missing_;
  std::list<Entry> lru_;  // front: most recently used
  std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
  size_t bytes_ = 0;
  size_t maxTextures_ = 384;
  size_t maxBytes_ = 192u << 20;
};

}  // namespace tb
