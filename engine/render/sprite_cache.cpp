// Sprite textures: SVG rasterising at a size bucket and the LRU cache around it.
#include "engine/render/sprite_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace tb {

int SpriteSizeBucket(float pixels) {
  int n = pixels > 0 ? static_cast<int>(std::ceil(pixels)) : 1;
  int step = n <= 256 ? 32 : (n <= 1024 ? 128 : 256);
  n = (n + step - 1) / step * step;
  return std::clamp(n, 32, 4096);
}

SpriteCache::~SpriteCache() {
  for (Entry& e : lru_)
    SDL_DestroyTexture(e.texture);
}

const SpriteCache::Source* SpriteCache::LoadSource(const std::string& id) {
  if (auto it = sources_.find(id); it != sources_.end())
    return &it->second;
  if (missing_.count(id))
    return nullptr;
  auto fail = [&](const std::string& why) -> const Source* {
    missing_.insert(id);
    Log::Error("sprite '" + id + "': " + why + "; drawing a flat colour");
    return nullptr;
  };
  std::ifstream in(AssetPath("sprites/" + id + ".svg"), std::ios::binary);
  if (!in)
    return fail("no file " + AssetPath("sprites/" + id + ".svg").string());
  std::ostringstream text;
  text << in.rdbuf();
  Source src;
  src.svg = text.str();
  // The natural size, so a bucket can be rasterised at the scale that covers both sides.
  SDL_RWops* rw = SDL_RWFromConstMem(src.svg.data(), static_cast<int>(src.svg.size()));
  SDL_Surface* natural = rw ? IMG_LoadSizedSVG_RW(rw, 0, 0) : nullptr;
  if (rw)
    SDL_RWclose(rw);
  if (!natural)
    return fail(std::string("not a readable SVG (") + IMG_GetError() + ")");
  src.width = natural->w;
  src.height = natural->h;
  SDL_FreeSurface(natural);
  if (src.width <= 0 || src.height <= 0)
    return fail("empty SVG");
  return &sources_.emplace(id, std::move(src)).first->second;
}

SDL_Texture* SpriteCache::Get(const std::string& id, float width, float height) {
  const Source* src = LoadSource(id);
  if (!src)
    return nullptr;
  int bw = SpriteSizeBucket(width), bh = SpriteSizeBucket(height);
  std::string key = id + '@' + std::to_string(bw) + 'x' + std::to_string(bh);
  if (auto it = byKey_.find(key); it != byKey_.end()) {
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->texture;
  }
  // nanosvg keeps the aspect ratio: pass the side whose scale is larger, so the raster is at
  // least as big as the quad both ways and a stretched sprite is never blurred.
  float sx = static_cast<float>(bw) / src->width, sy = static_cast<float>(bh) / src->height;
  float scale = std::min(std::max(sx, sy), 4096.0f / std::max(src->width, src->height));
  int w = std::max(1, static_cast<int>(std::lround(src->width * scale)));
  int h = std::max(1, static_cast<int>(std::lround(src->height * scale)));
  SDL_RWops* rw = SDL_RWFromConstMem(src->svg.data(), static_cast<int>(src->svg.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw)
    SDL_RWclose(rw);
  if (!surface) {
    Log::Error("sprite '" + id + "': rasterising failed (" + IMG_GetError() + ")");
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  size_t bytes = static_cast<size_t>(surface->w) * surface->h * 4;
  SDL_FreeSurface(surface);
  if (!texture) {
    Log::Error("sprite '" + id + "': no texture (" + SDL_GetError() + ")");
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  lru_.push_front({key, texture, bytes});
  byKey_[key] = lru_.begin();
  bytes_ += bytes;
  Evict();
  return texture;
}

void SpriteCache::Evict() {
  while (lru_.size() > 1 && (lru_.size() > maxTextures_ || bytes_ > maxBytes_)) {
    Entry& e = lru_.back();
    SDL_DestroyTexture(e.texture);
    bytes_ -= e.bytes;
    byKey_.erase(e.key);
    lru_.pop_back();
  }
}

}  // namespace tb
