// The phone legibility rules, measured on one screen from its scene dump and its screenshot:
// text sizes, contrast of text against what is drawn behind it, tap and drag target sizes and
// gaps, and the size of the pieces a player must see on a board.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/png_file.h"

namespace tb::audit {

// The floor every screen keeps, in screen (CSS) pixels.
struct Floor {
  double labelPixels = 12;     // any text
  double sentencePixels = 14;  // text a player must read through
  double targetPixels = 44;    // what takes a tap or a drag
  double targetGap = 8;        // between targets that do different things
  double cellPixels = 48;      // cells of one board may touch where each is at least this big
  double piecePixels = 24;     // what a player must see or aim at on a board
  double textContrast = 4.5;
  double largeTextContrast = 3.0;
  double largeTextPixels = 24;        // regular text this big counts as large
  double largeBoldTextPixels = 18.7;  // bold text this big counts as large
};

struct Violation {
  std::string rule;    // "text size", "contrast", "target size", "target gap", "piece size"
  std::string object;  // the object's path in the scene
  std::string figure;  // what was measured against what was wanted
};

// WCAG 2.1: the relative luminance of an sRGB colour (components 0 to 1) and the contrast of two.
double RelativeLuminance(double r, double g, double b);
double ContrastRatio(double luminanceA, double luminanceB);

// A sentence is text a player reads through (four words or more); shorter texts are labels.
bool IsSentence(const std::string& text);

// The objects whose texts a player sees on the dump's screen: drawn on a rendering canvas, not
// blank or transparent, on screen and not covered whole by something drawn over them.
std::vector<const nlohmann::json*> SeenTexts(const nlohmann::json& dump);

// The mostly opaque images drawn after the object at `path` (not parts of it): each one's path
// and screen rectangle (left, bottom, right, top).
std::vector<std::pair<std::string, std::array<double, 4>>> DrawnOver(const nlohmann::json& dump,
                                                                     const std::string& path);

// The rules that apply to a dump and the screenshot taken with it (same size, same frame).
std::vector<Violation> AuditScreen(const nlohmann::json& dump, const RgbaPicture& picture,
                                   const Floor& floor = {});

}  // namespace tb::audit
