// TextFonts: the two fonts texts are drawn in (regular and bold), each opened once and set to the
// size a text asks for. FreeType keeps a face's tables and the auto-hinter's study of its glyphs
// per face, so a face per weight costs a fraction of a face per size, and opens once.
#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace tb {

class TextFonts {
 public:
  TextFonts() = default;
  ~TextFonts();
  TextFonts(const TextFonts&) = delete;
  TextFonts& operator=(const TextFonts&) = delete;

  // The weight's font at `pixels`, opened at its first use; null when it does not open (then it
  // is not tried again: `path` and TTF_GetError say why, at that first time) or the size cannot be
  // set. SDL_ttf must be started, and used by one thread at a time.
  TTF_Font* At(int pixels, bool bold, std::string* path = nullptr);
  // Takes the other's open fonts for weights this one has not tried yet; the rest are closed.
  void Adopt(TextFonts& other);
  // Closes every font (they are opened again when asked for).
  void Close();

 private:
  struct Face {
    TTF_Font* font = nullptr;
    int pixels = 0;  // the size it is set to
    bool tried = false;
  };
  Face faces_[2];  // regular, bold
};

}  // namespace tb
