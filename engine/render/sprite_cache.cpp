// Sprite textures: SVG rasterising at a size bucket and the LRU cache around it.
#include "engine/render/sprite_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/automation/startup_steps.h"
#include "engine/core/assets.h"
#include "engine/core/file_text.h"
#include "engine/core/log.h"
#include "engine/render/prepared_rasters.h"
#include "engine/render/sprite_texts.h"

namespace tb {

int SpriteSizeBucket(float pixels) {
  int n = pixels > 0 ? static_cast<int>(std::ceil(pixels)) : 1;
  int step = n <= 256 ? 32 : (n <= 1024 ? 128 : 256);
  n = (n + step - 1) / step * step;
  return std::clamp(n, 32, 4096);
}

namespace {

// A raster bigger than this is made a band of rows at a time, each copied into the texture and
// freed, so the whole picture never exists twice; smaller ones are made whole.
constexpr size_t kWholeRasterBytes = 1u << 20;
// The rasteriser steps each edge down the rows with a rounding that drifts by up to 1/200 px a
// row, and a band starts afresh: a banded raster is closer to the drawing than a whole one (a
// long steep edge of a whole one is up to a pixel off), and 32-row bands keep the step at a
// seam under a sixth of a pixel. Each band parses and flattens the file again: 32-row bands
// take 1.4 to 2.2 times as long as one whole raster (16 rows: 1.8 to 3.5 times).
constexpr int kBandRows = 32;

void DestroyTexture(SDL_Texture*& texture) {
  SDL_DestroyTexture(texture);
}

SDL_Surface* RasteriseText(const std::string& svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw)
    SDL_RWclose(rw);
  return surface;
}

}  // namespace

bool ReadSpriteSource(const std::string& id, SpriteSource& out, std::string& why) {
  if (!FindSpriteText(id, out.svg)) {
    const std::filesystem::path path = AssetPath("sprites/" + id + ".svg");
    if (!ReadFileText(path, out.svg)) {
      why = "no file " + path.string();
      return false;
    }
  }
  // The natural size, so a bucket can be rasterised at the scale that covers both sides. Read
  // from the header when it says it in pixels: rasterising a whole image just to measure it
  // cost more than the raster that is drawn. A file that is not an SVG at all is only found
  // out when its first raster fails.
  if (!SvgHeaderSize(out.svg, out.width, out.height)) {
    SDL_Surface* natural = RasteriseSprite(out, 0, 0);
    if (!natural) {
      why = std::string("not a readable SVG (") + IMG_GetError() + ")";
      return false;
    }
    out.width = natural->w;
    out.height = natural->h;
    SDL_FreeSurface(natural);
  }
  if (out.width <= 0 || out.height <= 0) {
    why = "empty SVG";
    return false;
  }
  return true;
}

std::string SpriteKey(const std::string& id, float width, float height) {
  return id + '@' + std::to_string(SpriteSizeBucket(width)) + 'x' +
         std::to_string(SpriteSizeBucket(height));
}

void SpriteRasterSize(const SpriteSource& src, float width, float height, int& w, int& h) {
  const int bw = SpriteSizeBucket(width), bh = SpriteSizeBucket(height);
  // nanosvg keeps the aspect ratio: pass the side whose scale is larger, so the raster is at
  // least as big as the quad both ways and a stretched sprite is never blurred.
  float sx = static_cast<float>(bw) / src.width, sy = static_cast<float>(bh) / src.height;
  float scale = std::min(std::max(sx, sy), 4096.0f / std::max(src.width, src.height));
  w = std::max(1, static_cast<int>(std::lround(src.width * scale)));
  h = std::max(1, static_cast<int>(std::lround(src.height * scale)));
}

bool SpriteRasterIsWhole(int w, int h) {
  return static_cast<size_t>(w) * static_cast<size_t>(h) * 4 <= kWholeRasterBytes;
}

SDL_Surface* RasteriseSprite(const SpriteSource& src, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(src.svg.data(), static_cast<int>(src.svg.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw)
    SDL_RWclose(rw);
  return surface;
}

SpriteCache::SpriteCache(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(DestroyTexture, 384, 192u << 20) {}

const SpriteSource* SpriteCache::LoadSource(const std::string& id) {
  if (auto it = sources_.find(id); it != sources_.end())
    return &it->second;
  if (missing_.count(id))
    return nullptr;
  SpriteSource src;
  std::string why;
  if (!(prepared_ && prepared_->TakeSpriteSource(id, src)) && !ReadSpriteSource(id, src, why)) {
    missing_.insert(id);
    Log::Error("sprite '" + id + "': " + why + "; drawing a flat colour");
    return nullptr;
  }
  return &sources_.emplace(id, std::move(src)).first->second;
}

SDL_Texture* SpriteCache::RasteriseInBands(const std::string& svg, int width, size_t& bytes) {
  SvgBands bands;
  if (!bands.Init(svg, width))
    return nullptr;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0;
  for (int first = 0; first < bands.Height(); first += kBandRows) {
    const int n = std::min(kBandRows, bands.Height() - first);
    SDL_Surface* band = RasteriseText(bands.Band(first, n), width, 0);
    if (band && !texture) {
      textureWidth = band->w;
      texture = SDL_CreateTexture(renderer_, band->format->format, SDL_TEXTUREACCESS_STATIC,
                                  textureWidth, bands.Height());
    }
    const SDL_Rect rect{0, first, textureWidth, n};
    const bool copied = band && texture && band->w == textureWidth && band->h >= n &&
                        SDL_UpdateTexture(texture, &rect, band->pixels, band->pitch) == 0;
    SDL_FreeSurface(band);
    if (!copied) {  // made whole instead, which also says why it fails
      if (texture)
        SDL_DestroyTexture(texture);
      return nullptr;
    }
  }
  bytes = static_cast<size_t>(textureWidth) * bands.Height() * 4;
  return texture;
}

SDL_Texture* SpriteCache::Get(const std::string& id, float width, float height) {
  const SpriteSource* src = LoadSource(id);
  if (!src)
    return nullptr;
  std::string key = SpriteKey(id, width, height);
  if (SDL_Texture** held = textures_.Find(key))
    return *held;
  int w = 0, h = 0;
  SpriteRasterSize(*src, width, height, w, h);
  textures_.MakeRoom(static_cast<size_t>(w) * h * 4);
  const double rasterStart = StartupClock();
  SDL_Surface* surface = prepared_ ? prepared_->TakeSprite(key) : nullptr;
  size_t bytes = 0;
  SDL_Texture* texture =
      !surface && !SpriteRasterIsWhole(w, h) ? RasteriseInBands(src->svg, w, bytes) : nullptr;
  if (texture) {
    AddStartupTime("sprite rasters", StartupClock() - rasterStart);
  } else {
    if (!surface)
      surface = RasteriseSprite(*src, w, h);
    if (!surface) {
      // Said once: the sprite is drawn as a flat colour from now on, as a missing one is.
      Log::Error("sprite '" + id + "': rasterising failed (" + IMG_GetError() + ")");
      sources_.erase(id);
      missing_.insert(id);
      return nullptr;
    }
    const double uploadStart = StartupClock();
    AddStartupTime("sprite rasters", uploadStart - rasterStart);
    texture = SDL_CreateTextureFromSurface(renderer_, surface);
    AddStartupTime("sprite uploads", StartupClock() - uploadStart);
    bytes = static_cast<size_t>(surface->w) * surface->h * 4;
    SDL_FreeSurface(surface);
    if (!texture) {
      Log::Error("sprite '" + id + "': no texture (" + SDL_GetError() + ")");
      return nullptr;
    }
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return textures_.Insert(std::move(key), texture, bytes);
}

}  // namespace tb
