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
                                               const Floor& floor) {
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
  const int ink = (lines - 1) * skip + top - bottom;
  if (block->w > wrap + 1)
    out.push_back(std::to_string(block->w) + " px wide in a " + std::to_string(wrap) + " px box");
  // A pixel over is a letter touching the box's edge.
  if (ink > box.height + 1)
    out.push_back(std::to_string(lines) + (lines == 1 ? " line, " : " lines, ") +
                  std::to_string(ink) + " px tall in a " + Fixed(box.height) + " px box");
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
  return true;
}

std::vector<Violation> AuditTextFit(const json& dump, TextMeasure& measure, const Floor& floor) {
  std::vector<Violation> out;
  for (const json* object : SeenTexts(dump)) {
    TextBox box;
    if (!TextBoxOf(*object, box))
      continue;
    std::string text;
    for (const json& c : (*object)["components"])
      if (c.value("type", "") == "Text")
        text = c.value("text", "");
    for (const std::string& problem : measure.Problems(text, box, floor))
      out.push_back({"text fit", object->value("path", ""), Quoted(text) + ": " + problem});
  }
  return out;
}

}  // namespace tb::audit
