// Text textures: font loading, blended wrapped rendering and the LRU cache around it.
#include "engine/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace tb {

namespace {

// The packaged font, else the system copy the build takes it from (tests run from the tree).
std::string FontPath(bool bold) {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::error_code ec;
  std::filesystem::path packaged = AssetPath(std::string("fonts/") + file);
  if (std::filesystem::exists(packaged, ec))
    return packaged.string();
  std::filesystem::path system = std::filesystem::path("/usr/share/fonts/truetype/dejavu") / file;
  if (std::filesystem::exists(system, ec))
    return system.string();
  return packaged.string();
}

int WrappedAlign(TextAlign a) {
  switch (a) {
    case TextAlign::TopLeft:
    case TextAlign::Left:
    case TextAlign::BottomLeft:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::TopRight:
    case TextAlign::Right:
    case TextAlign::BottomRight:
      return TTF_WRAPPED_ALIGN_RIGHT;
    default:
      return TTF_WRAPPED_ALIGN_CENTER;
  }
}

void DestroyText(TextTexture& text) {
  SDL_DestroyTexture(text.texture);
}

// The code points of UTF-8 text; a malformed byte counts as U+FFFD.
std::vector<uint32_t> CodePoints(const std::string& text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    uint32_t cp = lead;
    if (lead >= 0xF0) {
      extra = 3;
      cp = lead & 0x07u;
    } else if (lead >= 0xE0) {
      extra = 2;
      cp = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
      extra = 1;
      cp = lead & 0x1Fu;
    }
    bool ok = (lead < 0x80 || extra > 0) && i + extra < text.size();
    for (size_t k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      ok = (next & 0xC0) == 0x80;
      cp = cp << 6 | (next & 0x3Fu);
    }
    out.push_back(ok ? cp : 0xFFFD);
    i += ok ? extra + 1 : 1;
  }
  return out;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(DestroyText, 512, 64u << 20) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_)
    Log::Error(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
}

TextCache::~TextCache() {
  for (auto& [key, font] : fonts_)
    if (font)
      TTF_CloseFont(font);
  if (ttfReady_)
    TTF_Quit();
}

TTF_Font* TextCache::Font(int pixels, bool bold) {
  auto key = std::make_pair(pixels, bold);
  if (auto it = fonts_.find(key); it != fonts_.end())
    return it->second;
  // Sizes come from a few layouts scaled to the window: a handful of fonts, but an animated
  // scale could ask for many, so the oldest sizes are dropped past a small limit.
  if (fonts_.size() >= 24) {
    for (auto it = fonts_.begin(); it != fonts_.end();) {
      if (it->second)
        TTF_CloseFont(it->second);
      it = fonts_.erase(it);
    }
    // Textures do not refer to their font, so they stay valid.
  }
  std::string path = FontPath(bold);
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixels);
  if (!font && !reportedMissingFont_[bold]) {
    reportedMissingFont_[bold] = true;
    Log::Error("text: cannot open font " + path + " (" + TTF_GetError() + ")");
  }
  fonts_[key] = font;
  return font;
}

// The shipped fonts are cut to the characters the app's texts hold; one outside that set would
// show as an empty box, so it is reported (once per character) for the cut to take it in.
void TextCache::ReportMissingGlyphs(TTF_Font* font, bool bold, const std::string& text) {
  for (uint32_t cp : CodePoints(text)) {
    if (cp < 0x20 || TTF_GlyphIsProvided32(font, cp) || !reportedGlyphs_[bold].insert(cp).second)
      continue;
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    Log::Error(std::string("text: ") + (bold ? "the bold" : "the regular") +
               " font has no glyph for " + code + ", in \"" + text + "\"");
  }
}

TextTexture TextCache::Get(const std::string& text, int pixels, bool bold, int wrapWidth,
                           TextAlign align) {
  if (text.empty() || pixels <= 0 || !ttfReady_)
    return {};
  if (wrapWidth < 0)
    wrapWidth = 0;
  int hAlign = WrappedAlign(align);
  std::string key = std::to_string(pixels) + (bold ? 'b' : 'r') + std::to_string(wrapWidth) + ':' +
                    std::to_string(hAlign) + ':' + text;
  if (TextTexture* held = textures_.Find(key))
    return *held;
  TTF_Font* font = Font(pixels, bold);
  if (!font)
    return {};
  ReportMissingGlyphs(font, bold, text);
  TTF_SetFontWrappedAlign(font, hAlign);
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
      font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
  if (!surface)
    return {};
  size_t bytes = static_cast<size_t>(surface->w) * surface->h * 4;
  textures_.MakeRoom(bytes);  // before the copy, so the raster does not sit on a full cache
  TextTexture tex;
  tex.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  tex.width = surface->w;
  tex.height = surface->h;
  SDL_FreeSurface(surface);
  if (!tex.texture)
    return {};
  SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
  return textures_.Insert(std::move(key), tex, bytes);
}

}  // namespace tb
