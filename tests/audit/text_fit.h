// Whether a text fits the box a screen gives it, drawn with the shipped fonts the way the app
// draws it (wrapped at the box's width): no line wider than the box, the lines no taller than it,
// no word broken for want of room, no character the font lacks, and no size under the floor.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/audit/screen_rules.h"

typedef struct _TTF_Font TTF_Font;

namespace tb::audit {

struct TextBox {
  double width = 0, height = 0;  // screen pixels
  double pixels = 0;             // the font size on screen
  bool bold = false;
  // Where it stands, when known: the box's bottom left corner (screen pixels, y up) and where the
  // lines sit in it (column 0 left to 2 right, row 0 top to 2 bottom).
  bool placed = false;
  double x = 0, y = 0;
  int column = 1, row = 1;
};

// The screen rectangle the letters of a text cover, lines wide (y up).
struct Ink {
  double left = 0, bottom = 0, right = 0, top = 0;
};

// Measures texts with the app's fonts (the cut ones the build ships, through the data root the
// caller sets). Starts SDL_ttf for its own use.
class TextMeasure {
 public:
  TextMeasure();
  ~TextMeasure();
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;

  // What is wrong with `text` drawn in `box`, a phrase each ("3 lines, 52 px tall in a 40 px
  // box"); empty when it fits.
  std::vector<std::string> Problems(const std::string& text, const TextBox& box,
                                    const Floor& floor = {}, Ink* ink = nullptr);

 private:
  TTF_Font* Font(int pixels, bool bold);
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  bool started_ = false;
};

// The box a text object of a dump is drawn in: its rectangle's own size at the scale it is drawn
// (turned with it, where a board is shown turned). False for an object without a text.
bool TextBoxOf(const nlohmann::json& object, TextBox& box);

// The first `bytes` of a text, cut between letters, with "..." when cut.
std::string Shortened(const std::string& text, size_t bytes);

// Every text a player sees on the dump's screen that does not fit its box (rule "text fit"), and
// every two whose letters run into each other (rule "text overlap").
std::vector<Violation> AuditTextFit(const nlohmann::json& dump, TextMeasure& measure,
                                    const Floor& floor = {});

}  // namespace tb::audit
