// TextCache: strings rendered by SDL_ttf (DejaVu Sans, regular and bold) into white textures,
// kept per string, pixel size, weight, wrap width and alignment with LRU eviction. The colour is
// applied at draw time through the texture's colour and alpha modulation, so a fading or
// recoloured text reuses one texture.
#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/render/draw_list.h"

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

  size_t TextureCount() const { return lru_.size(); }
  void SetLimits(size_t maxTextures, size_t maxBytes) {
    maxTextures_ = maxTextures;
    maxBytes_ = maxBytes;
  }

 private:
  struct Entry {
    std::string key;
    TextTexture tex;
    size_t bytes;
  };
  TTF_Font* Font(int pixels, bool bold);
  void Evict();

  SDL_Renderer* renderer_;
  bool ttfReady_ = false;
  bool reportedMissingFont_[2] = {false, false};
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::list<Entry> lru_;
  std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
  size_t bytes_ = 0;
  size_t maxTextures_ = 512;
  size_t maxBytes_ = 64u << 20;
};

}  // namespace tb
