// One font per weight, resized for each text.
#include "engine/render/text_fonts.h"

#include <SDL_ttf.h>

#include <utility>

#include "engine/render/text_cache.h"

namespace tb {

TextFonts::~TextFonts() {
  Close();
}

void TextFonts::Close() {
  for (Face& f : faces_) {
    if (f.font)
      TTF_CloseFont(f.font);
    f = {};
  }
}

TTF_Font* TextFonts::At(int pixels, bool bold, std::string* path) {
  Face& f = faces_[bold ? 1 : 0];
  if (!f.tried) {
    f.tried = true;
    f.font = OpenTextFont(pixels, bold, path);
    f.pixels = pixels;
    return f.font;
  }
  if (!f.font)
    return nullptr;
  if (f.pixels != pixels) {
    // The same call that sized the font when it opened: a text comes out as from a fresh font.
    if (TTF_SetFontSize(f.font, pixels) != 0)
      return nullptr;
    f.pixels = pixels;
  }
  return f.font;
}

void TextFonts::Adopt(TextFonts& other) {
  for (int i = 0; i < 2; ++i) {
    Face& theirs = other.faces_[i];
    if (!faces_[i].tried && theirs.font)
      faces_[i] = std::exchange(theirs, {});
  }
  other.Close();
}

}  // namespace tb
