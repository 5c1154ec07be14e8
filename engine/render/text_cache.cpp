// Text textures: font loading, blended wrapped rendering and the LRU cache around it.
#include "engine/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/automation/startup_steps.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/render/prepared_rasters.h"

namespace tb {

namespace {

// The packaged font (DejaVu Sans cut to the app's characters, named apart from the full files),
// else the system copy the build cuts it from (tests run from the tree).
std::string FontPath(bool bold) {
  const char* cut = bold ? "DejaVuSansCut-Bold.ttf" : "DejaVuSansCut.ttf";
  const char* full = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::error_code ec;
  std::filesystem::path packaged = AssetPath(std::string("fonts/") + cut);
  if (std::filesystem::exists(packaged, ec))
    return packaged.string();
  std::filesystem::path system = std::filesystem::path("/usr/share/fonts/truetype/dejavu") / full;
  if (std::filesystem::exists(system, ec))
    return system.string();
  return packaged.string();
}

// Only the horizontal part of the alignment counts here. TopLeft, Left and BottomLeft give one
// value, so TextKey gives them one key and they share a texture.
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
    // A lone continuation byte (0x80 to 0xBF) has no `extra` and fails here, as does a sequence
    // cut off by the end of the text. For the bytes C3 A9, the lead leaves 3, and 3 << 6 | 0x29
    // gives U+00E9.
    bool ok = (lead < 0x80 || extra > 0) && i + extra < text.size();
    for (size_t k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      ok = (next & 0xC0) == 0x80;
      cp = cp << 6 | (next & 0x3Fu);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a malformed byte only that byte is skipped, so the next one is read as a possible lead
    // and a valid character behind it is kept.
    i += ok ? extra + 1 : 1;
  }
  return out;
}

}  // namespace

std::string TextKey(const std::string& text, int pixels, bool bold, int wrapWidth,
                    TextAlign align) {
  // The text comes last, after fields of fixed form, so colons or digits inside it cannot make two
  // keys collide. "Hi" at 24 px, bold, wrap -5, left-aligned gives "24b0:0:Hi".
  return std::to_string(pixels) + (bold ? 'b' : 'r') +
         std::to_string(wrapWidth < 0 ? 0 : wrapWidth) + ':' + std::to_string(WrappedAlign(align)) +
         ':' + text;
}

TTF_Font* OpenTextFont(int pixels, bool bold, std::string* path) {
  std::string file = FontPath(bold);
  const double openStart = StartupClock();
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixels);
  AddStartupTime("font opens", StartupClock() - openStart);
  if (path)
    *path = std::move(file);
  return font;
}

SDL_Surface* RenderText(TTF_Font* font, const std::string& text, int wrapWidth, TextAlign align) {
  // The alignment is state of the font, and one font serves all texts of its weight, so it is set
  // before each render; otherwise the previous text's alignment would carry over.
  TTF_SetFontWrappedAlign(font, WrappedAlign(align));
  return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                        static_cast<Uint32>(wrapWidth < 0 ? 0 : wrapWidth));
}

// The starting limits are 512 textures and 64 MiB (64 << 20 bytes).
TextCache::TextCache(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(DestroyText, 512, 64u << 20) {}

bool TextCache::Ready() {
  // SDL_ttf gets one attempt. After a failure each later call returns false without a retry or
  // another log line, and Get yields an empty texture.
  if (!ttfTried_) {
    ttfTried_ = true;
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_)
      Log::Error(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
  }
  return ttfReady_;
}

void TextCache::UsePrepared(PreparedRasters* prepared) {
  prepared_ = prepared;
  if (!prepared || !Ready())
    return;
  // The fonts stay open with this cache's own start of SDL_ttf, whatever becomes of the rasters.
  fonts_.Adopt(prepared->Fonts());
}

TextCache::~TextCache() {
  // The fonts must close while SDL_ttf is still running, so this cannot wait for the member's own
  // destructor, which runs after TTF_Quit and then finds nothing open.
  fonts_.Close();
  if (ttfReady_)
    TTF_Quit();
}

TTF_Font* TextCache::Font(int pixels, bool bold) {
  std::string path;
  TTF_Font* font = fonts_.At(pixels, bold, &path);
  // `path` is filled only by the call that tries to open the font, so the logged TTF_GetError
  // belongs to that attempt. Later calls leave it empty.
  if (!font && !path.empty() && !reportedMissingFont_[bold]) {
    reportedMissingFont_[bold] = true;
    Log::Error("text: cannot open font " + path + " (" + TTF_GetError() + ")");
  }
  return font;
}

// The shipped fonts are cut to the characters the app's texts hold; one outside that set would
// show as an empty box, so it is reported (once per character) for the cut to take it in.
void TextCache::ReportMissingGlyphs(TTF_Font* font, bool bold, const std::string& text) {
  for (uint32_t cp : CodePoints(text)) {
    // The insert comes last, so only characters the font lacks are remembered. Control characters
    // such as line breaks are skipped.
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
  if (text.empty() || pixels <= 0 || !Ready())
    return {};
  std::string key = TextKey(text, pixels, bold, wrapWidth, align);
  if (TextTexture* held = textures_.Find(key))
    return *held;
  // The font is needed even when a prepared raster exists, because the glyph check below reads it.
  TTF_Font* font = Font(pixels, bold);
  if (!font)
    return {};
  ReportMissingGlyphs(font, bold, text);
  const double rasterStart = StartupClock();
  // Whether taken or rendered here, the surface belongs to this function from now on and is freed
  // after the upload.
  SDL_Surface* surface = prepared_ ? prepared_->TakeText(key) : nullptr;
  if (!surface)
    surface = RenderText(font, text, wrapWidth, align);
  if (!surface)
    return {};
  // Four bytes a pixel: a 200 x 30 text counts as 24000.
  size_t bytes = static_cast<size_t>(surface->w) * surface->h * 4;
  textures_.MakeRoom(bytes);  // before the copy, so the raster does not sit on a full cache
  TextTexture tex;
  const double uploadStart = StartupClock();
  AddStartupTime("text rasters", uploadStart - rasterStart);
  tex.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  AddStartupTime("text uploads", StartupClock() - uploadStart);
  tex.width = surface->w;
  tex.height = surface->h;
  SDL_FreeSurface(surface);
  // A failed upload is not cached, so the next Get for this text tries again.
  if (!tex.texture)
    return {};
  SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
  return textures_.Insert(std::move(key), tex, bytes);
}

}  // namespace tb
