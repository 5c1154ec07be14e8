// TextCache: strings rendered by SDL_ttf (DejaVu Sans, regular and bold) into white textures,
// kept per string, pixel size, weight, wrap width and alignment with LRU eviction. The colour is
// applied at draw time through the texture's colour and alpha modulation, so a fading or
// recoloured text reuses one texture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/render/draw_list.h"
#include "engine/render/texture_lru.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace tb {

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
};

class TextCache {
 public:
  explicit TextCache(SDL_Renderer* renderer);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The rendered text, wrapped at wrapWidth pixels (0: only at line breaks) with its lines
  // aligned as `align` says horizontally. Null texture for empty text or a missing font.
  TextTexture Get(const std::string& text, int pixels, bool bold, int wrapWidth, TextAlign align);

  size_t TextureCount() const { return textures_.Count(); }
  size_t Bytes() const { return textures_.Bytes(); }
  void SetLimits(size_t maxTextures, size_t maxBytes) {
    textures_.SetLimits(maxTextures, maxBytes);
  }
  // The texts drawn since the last BeginFrame (the painter begins one per frame).
  void BeginFrame() { textures_.BeginFrame(); }
  const TextureLru<TextTexture>& Textures() const { return textures_; }

 private:
  TTF_Font* Font(int pixels, bool bold);
  void ReportMissingGlyphs(TTF_Font* font, bool bold, const std::string& text);

  SDL_Renderer* renderer_;
  bool ttfReady_ = false;
  bool reportedMissingFont_[2] = {false, false};
  std::set<uint32_t> reportedGlyphs_[2];  // per weight
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  TextureLru<TextTexture> textures_;
};

}  // namespace tb
