// Text fit measured with SDL_ttf and the app's own text rendering call, at the size and wrap
// width the painter uses for the box.
#include "tests/audit/text_fit.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <tuple>

#include "engine/render/text_cache.h"

namespace tb::audit {

namespace {

using nlohmann::json;

std::string Fixed(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

std::vector<std::uint32_t> CodePoints(const std::string& text) {
  std::vector<std::uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    std::uint32_t cp = extra == 3   ? lead & 0x07u
                       : extra == 2 ? lead & 0x0Fu
                       : extra      ? lead & 0x1Fu
                                    : lead;
    for (size_t k = 1; k <= extra && i + k < text.size(); ++k)
      cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

}  // namespace

std::string Shortened(const std::string& text, size_t bytes) {
  if (text.size() <= bytes)
    return text;
  while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
    --bytes;  // not inside a letter
  return text.substr(0, bytes) + "...";
}

namespace {

std::string Quoted(const std::string& text) {
  std::string line = Shortened(text, 60);
  for (char& c : line)
    if (c == '\n')
      c = '|';
  return "\"" + line + "\"";
}

}  // namespace

TextMeasure::TextMeasure() : started_(TTF_Init() == 0) {}

TextMeasure::~TextMeasure() {
  for (auto& [key, font] : fonts_)
    if (font)
      TTF_CloseFont(font);
  if (started_)
    TTF_Quit();
}

TTF_Font* TextMeasure::Font(int pixels, bool bold) {
  auto [it, added] = fonts_.try_emplace({pixels, bold}, nullptr);
  if (added && started_)
    it->second = OpenTextFont(pixels, bold);
  return it->second;
}

std::vector<std::string> TextMeasure::Problems(const std::string& text, const TextBox& box,
                                               const Floor& floor, Ink* ink) {
  std::vector<std::string> out;
  const bool sentence = IsSentence(text);
  const double wanted = sentence ? floor.sentencePixels : floor.labelPixels;
  if (box.pixels + 0.05 < wanted)
    out.push_back(Fixed(box.pixels) + " px < " + Fixed(wanted) + (sentence ? " (a sentence)" : ""));
  // As the painter draws it: whole pixels, wrapped at the box's whole width.
  const int pixels = static_cast<int>(std::lround(box.pixels));
  const int wrap = static_cast<int>(std::floor(box.width));
  TTF_Font* font = pixels > 0 ? Font(pixels, box.bold) : nullptr;
  if (!font) {
    out.push_back("no font at " + std::to_string(pixels) + " px");
    return out;
  }
  for (std::uint32_t cp : CodePoints(text)) {
    if (cp >= 0x20 && !TTF_GlyphIsProvided32(font, cp)) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
      out.push_back(std::string("no glyph for ") + code);
    }
  }
  // A word wider than the box is broken inside itself (or runs out of it).
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, word.c_str(), &w, &h) == 0 && w > wrap)
      out.push_back("the word \"" + word + "\" is " + std::to_string(w) + " px wide in a " +
                    std::to_string(wrap) + " px box");
  }
  SDL_Surface* block = RenderText(font, text, wrap, TextAlign::Center);
  if (!block) {
    out.push_back(std::string("not drawn: ") + TTF_GetError());
    return out;
  }
  // What must stay in the box is the ink: the lines' pitch, and on the first and last line the
  // tallest and deepest letters of the text (a line's height also holds room above capitals).
  int top = 0, bottom = 0;
  for (std::uint32_t cp : CodePoints(text)) {
    int minX, maxX, minY, maxY, advance;
    if (cp > 0x20 && TTF_GlyphMetrics32(font, cp, &minX, &maxX, &minY, &maxY, &advance) == 0)
      top = std::max(top, maxY), bottom = std::min(bottom, minY);
  }
  const int skip = TTF_FontLineSkip(font);
  const int lines = std::max(1, (block->h - TTF_FontHeight(font) + skip / 2) / skip + 1);
  const int inkHeight = (lines - 1) * skip + top - bottom;
  if (block->w > wrap + 1)
    out.push_back(std::to_string(block->w) + " px wide in a " + std::to_string(wrap) + " px box");
  // A pixel over is a letter touching the box's edge.
  if (inkHeight > box.height + 1)
    out.push_back(std::to_string(lines) + (lines == 1 ? " line, " : " lines, ") +
                  std::to_string(inkHeight) + " px tall in a " + Fixed(box.height) + " px box");
  if (ink && box.placed) {
    // Placed in the box as the painter places the block, the letters within it.
    const double left = box.x + (box.width - block->w) * 0.5 * box.column;
    const double down = (box.height - block->h) * 0.5 * box.row + TTF_FontAscent(font);
    const double boxTop = box.y + box.height;
    *ink = {left, boxTop - down - (lines - 1) * skip + bottom, left + block->w,
            boxTop - down + top};
  }
  SDL_FreeSurface(block);
  return out;
}

bool TextBoxOf(const json& object, TextBox& box) {
  const json* text = nullptr;
  const json* rect = nullptr;
  for (const json& c : object["components"]) {
    const std::string type = c.value("type", "");
    if (type == "Text")
      text = &c;
    else if (type == "RectTransform")
      rect = &c;
  }
  if (!text || !rect || !rect->contains("rect"))
    return false;
  const double size = text->value("fontSize", 0.0);
  box.pixels = text->value("fontPixels", 0.0);
  box.bold = text->value("bold", false);
  const double scale = size > 0 ? box.pixels / size : 0;
  const json& own = (*rect)["rect"]["size"];
  box.width = own[0].get<double>() * scale;
  box.height = own[1].get<double>() * scale;
  // Its place, where its screen rectangle is its own box (not turned).
  const json& screen = object.value("screenRect", json::object());
  box.placed = screen.contains("x") && std::fabs(screen.value("width", 0.0) - box.width) < 1 &&
               std::fabs(screen.value("height", 0.0) - box.height) < 1;
  box.x = screen.value("x", 0.0);
  box.y = screen.value("y", 0.0);
  static const std::map<std::string, std::pair<int, int>> kAlignments = {
      {"TopLeft", {0, 0}},    {"Top", {1, 0}},    {"TopRight", {2, 0}},
      {"Left", {0, 1}},       {"Center", {1, 1}}, {"Right", {2, 1}},
      {"BottomLeft", {0, 2}}, {"Bottom", {1, 2}}, {"BottomRight", {2, 2}}};
  const auto align = kAlignments.find(text->value("alignment", "Center"));
  if (align != kAlignments.end())
    std::tie(box.column, box.row) = align->second;
  return true;
}

std::vector<Violation> AuditTextFit(const json& dump, TextMeasure& measure, const Floor& floor) {
  std::vector<Violation> out;
  struct Seen {
    std::string path, text;
    Ink ink;
    bool placed;
  };
  std::vector<Seen> seen;
  for (const json* object : SeenTexts(dump)) {
    TextBox box;
    if (!TextBoxOf(*object, box))
      continue;
    std::string text;
    for (const json& c : (*object)["components"])
      if (c.value("type", "") == "Text")
        text = c.value("text", "");
    Ink ink;
    const std::string path = object->value("path", "");
    for (const std::string& problem : measure.Problems(text, box, floor, &ink))
      out.push_back({"text fit", path, Quoted(text) + ": " + problem});
    seen.push_back({path, text, ink, box.placed});
    if (!box.placed)
      continue;
    // Letters under a button or a panel drawn after them (a pixel's touch aside).
    for (const auto& [over, r] : DrawnOver(dump, path)) {
      const double wide = std::min(ink.right, r[2]) - std::max(ink.left, r[0]);
      const double tall = std::min(ink.top, r[3]) - std::max(ink.bottom, r[1]);
      if (wide > 1 && tall > 1)
        out.push_back({"text covered", path + " ~ " + over,
                       Quoted(text) + ": " + Fixed(std::min(wide, tall)) + " px under it"});
    }
  }
  // Letters over letters, a pixel's touch aside; a copy of a text over itself (a locked tile's
  // name over the tile's own) reads as one.
  for (size_t i = 0; i < seen.size(); ++i)
    for (size_t j = i + 1; j < seen.size(); ++j) {
      const Seen& a = seen[i];
      const Seen& b = seen[j];
      if (!a.placed || !b.placed || a.text == b.text)
        continue;
      const double wide = std::min(a.ink.right, b.ink.right) - std::max(a.ink.left, b.ink.left);
      const double tall = std::min(a.ink.top, b.ink.top) - std::max(a.ink.bottom, b.ink.bottom);
      if (wide > 1 && tall > 1)
        out.push_back({"text overlap", a.path + " ~ " + b.path,
                       Quoted(a.text) + " runs " + Fixed(tall) + " px into " + Quoted(b.text)});
    }
  return out;
}

}  // namespace tb::audit
