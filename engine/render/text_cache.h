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
#include "engine/render/text_fonts.h"
#include "engine/render/texture_lru.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace tb {

class PreparedRasters;

// The cache's key for a text drawn at `pixels` in a weight, wrapped at wrapWidth (negative: 0)
// with its lines aligned as `align` says.
std::string TextKey(const std::string& text, int pixels, bool bold, int wrapWidth, TextAlign align);
// The packaged font (else the system copy the build takes it from) at `pixels`, or null with the
// reason in TTF_GetError. SDL_ttf must be started, and used by one thread at a time.
TTF_Font* OpenTextFont(int pixels, bool bold, std::string* path = nullptr);
// The text in white on transparent (ARGB), wrapped and aligned as TextKey says, or null.
SDL_Surface* RenderText(TTF_Font* font, const std::string& text, int wrapWidth, TextAlign align);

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
  // While on, the texts the frame has used outlive their eviction until EndFrame (the painter
  // looks a whole frame up before it draws it).
  void KeepFrameTextures(bool on) { textures_.KeepFrameValuesUntilEndFrame(on); }
  void EndFrame() { textures_.EndFrame(); }
  const TextureLru<TextTexture>& Textures() const { return textures_; }
  // Rasters made ahead, taken instead of rendering again while set (null stops looking); the
  // fonts they were made with join this cache's fonts. The caller keeps them alive.
  void UsePrepared(PreparedRasters* prepared);

 private:
  // SDL_ttf is started at the first use, not with the cache: until then another thread may be
  // using it to render ahead (one thread at a time).
  bool Ready();
  TTF_Font* Font(int pixels, bool bold);  // logs once per weight when it does not open
  void ReportMissingGlyphs(TTF_Font* font, bool bold, const std::string& text);

  SDL_Renderer* renderer_;
  PreparedRasters* prepared_ = nullptr;
  bool ttfTried_ = false;
  bool ttfReady_ = false;
  bool reportedMissingFont_[2] = {false, false};
  std::set<uint32_t> reportedGlyphs_[2];  // per weight
  TextFonts fonts_;
  TextureLru<TextTexture> textures_;
};

}  // namespace tb
