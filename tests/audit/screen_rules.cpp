// Measuring one screen against the legibility floor. What the dump says is drawn, in the order
// it is drawn, decides what a player can see; the screenshot gives what is behind each text.
#include "tests/audit/screen_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>

namespace tb::audit {

namespace {

using nlohmann::json;

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;  // bottom-left origin, y up (the dump's screen pixels)
  double Right() const { return x + w; }
  double Top() const { return y + h; }
  bool Contains(const Rect& o) const {
    constexpr double e = 0.5;
    return o.x >= x - e && o.y >= y - e && o.Right() <= Right() + e && o.Top() <= Top() + e;
  }
  // The empty space between two rectangles along the axis that separates them most; negative
  // when they overlap.
  double Gap(const Rect& o) const {
    const double dx = std::max(o.x - Right(), x - o.Right());
    const double dy = std::max(o.y - Top(), y - o.Top());
    return std::max(dx, dy);
  }
  Rect ClippedTo(double width, double height) const {
    Rect r;
    r.x = std::max(0.0, x);
    r.y = std::max(0.0, y);
    r.w = std::min(width, Right()) - r.x;
    r.h = std::min(height, Top()) - r.y;
    return r;
  }
};

std::optional<Rect> RectOf(const json& o, const char* key) {
  if (!o.contains(key))
    return std::nullopt;
  const json& r = o[key];
  return Rect{r.value("x", 0.0), r.value("y", 0.0), r.value("width", 0.0), r.value("height", 0.0)};
}

const json* Component(const json& o, const std::string& type) {
  for (const json& c : o["components"])
    if (c.value("type", "") == type)
      return &c;
  return nullptr;
}

bool HasComponentEnding(const json& o, const std::string& suffix) {
  for (const json& c : o["components"]) {
    const std::string t = c.value("type", "");
    if (t.size() >= suffix.size() &&
        t.compare(t.size() - suffix.size(), suffix.size(), suffix) == 0)
      return true;
  }
  return false;
}

// Components that only draw, place or time things; anything else on a drawn object is a game's own
// piece, which takes the player's taps or drags (a gear, a block, a slot, a card).
bool TakesInput(const json& o) {
  static const char* const kPlain[] = {
      "RectTransform", "Image", "Text", "Canvas", "SpriteRenderer", "Rigidbody2D", "Camera",
      "GameAreaCamera", "Animator", "AnimEvent", "AudioSource", "TapGuard", "EnableEvent",
      "InterpolatedMotion", "StaysUpright", "ShapeLayout", "FitToParent", "GridReflow",
      // a lamp on the rotator's wheel: seen, turned by buttons
      "RotatorItem"};
  for (const json& c : o["components"]) {
    const std::string t = c.value("type", "");
    if (t.find("Collider2D") != std::string::npos)
      continue;
    if (std::find(std::begin(kPlain), std::end(kPlain), t) == std::end(kPlain))
      return true;
  }
  return false;
}

bool IsAncestorPath(const std::string& ancestor, const std::string& path) {
  return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 &&
         path[ancestor.size()] == '/';
}

std::string ParentPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string Fixed(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// What the UI draws, in the order it is drawn: rendering canvases by sort order (ties in scene
// order), each one's active objects in hierarchy order.
struct Drawn {
  const json* object = nullptr;
  int order = 0;
};

std::vector<Drawn> UiInDrawOrder(const json& objects) {
  struct CanvasAt {
    std::string path;
    int sortOrder = 0;
    size_t index = 0;
  };
  std::vector<CanvasAt> canvases;
  for (size_t i = 0; i < objects.size(); ++i) {
    const json& o = objects[i];
    const json* c = Component(o, "Canvas");
    if (c && o.value("activeInHierarchy", false) && c->value("rendering", false))
      canvases.push_back({o.value("path", ""), c->value("sortOrder", 0), i});
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const CanvasAt& a, const CanvasAt& b) { return a.sortOrder < b.sortOrder; });
  std::vector<Drawn> out;
  for (const CanvasAt& canvas : canvases)
    for (size_t i = canvas.index; i < objects.size(); ++i) {
      const json& o = objects[i];
      const std::string path = o.value("path", "");
      if (i != canvas.index && !IsAncestorPath(canvas.path, path))
        break;  // the dump lists a subtree in one run
      // A nested canvas draws in its own turn.
      if (i != canvas.index && Component(o, "Canvas"))
        continue;
      if (o.value("activeInHierarchy", false))
        out.push_back({&o, static_cast<int>(out.size())});
    }
  return out;
}

// Whether something drawn after `order` hides `r` from the player: an image, mostly opaque,
// covering it whole (a dimmer, a panel, a card).
bool Hidden(const std::vector<Drawn>& drawn, int order, const Rect& r, const std::string& path) {
  for (const Drawn& d : drawn) {
    if (d.order <= order)
      continue;
    const json* image = Component(*d.object, "Image");
    if (!image || !image->value("enabled", true))
      continue;
    const json& colour = (*image)["color"];
    if (!colour.is_array() || colour.size() < 4 || colour[3].get<double>() < 0.6)
      continue;
    const std::string other = d.object->value("path", "");
    if (IsAncestorPath(path, other))
      continue;  // a part of the element itself (a button's own face)
    const auto cover = RectOf(*d.object, "screenRect");
    if (cover && cover->Contains(r))
      return true;
  }
  return false;
}

double Channel(std::uint8_t v) {
  return v / 255.0;
}

// The colour most of a rectangle shows, apart from pixels near `avoid` (the text's own glyphs):
// the background a text is read against.
std::array<double, 3> BackgroundBehind(const RgbaPicture& picture, const Rect& screen,
                                       const std::array<double, 3>& avoid) {
  // The dump's y grows upwards; the picture's rows run from the top.
  const int x0 = static_cast<int>(std::floor(screen.x));
  const int x1 = static_cast<int>(std::ceil(screen.Right()));
  const int y0 = static_cast<int>(std::floor(picture.height - screen.Top()));
  const int y1 = static_cast<int>(std::ceil(picture.height - screen.y));
  std::map<int, std::pair<int, std::array<double, 3>>> buckets;
  for (int y = std::max(0, y0); y < std::min(picture.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(picture.width, x1); ++x) {
      const std::uint8_t* p = picture.At(x, y);
      const std::array<double, 3> c{Channel(p[0]), Channel(p[1]), Channel(p[2])};
      const double near =
          std::fabs(c[0] - avoid[0]) + std::fabs(c[1] - avoid[1]) + std::fabs(c[2] - avoid[2]);
      if (near < 0.12)
        continue;
      const int key = (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3);
      auto& [count, sum] = buckets[key];
      ++count;
      for (int i = 0; i < 3; ++i)
        sum[i] += c[static_cast<size_t>(i)];
    }
  int best = 0;
  std::array<double, 3> colour = avoid;
  for (const auto& [key, value] : buckets)
    if (value.first > best) {
      best = value.first;
      for (size_t i = 0; i < 3; ++i)
        colour[i] = value.second[i] / value.first;
    }
  return colour;
}

// The drawn texts a player can see: not blank, not transparent, on screen and not covered.
struct SeenText {
  const json* object;
  const json* text;
  Rect seen;  // its rectangle clipped to the screen
};

std::vector<SeenText> TextsSeen(const std::vector<Drawn>& drawn, int width, int height) {
  std::vector<SeenText> out;
  for (const Drawn& d : drawn) {
    const json* text = Component(*d.object, "Text");
    if (!text || !text->value("enabled", true))
      continue;
    const std::string words = text->value("text", "");
    const json& colour = (*text)["color"];
    if (words.find_first_not_of(" \n\t") == std::string::npos || !colour.is_array() ||
        colour.size() < 4 || colour[3].get<double>() <= 0.05)
      continue;
    auto rect = RectOf(*d.object, "screenRect");
    if (!rect)
      continue;
    const Rect seen = rect->ClippedTo(width, height);
    if (seen.w < 1 || seen.h < 1)
      continue;  // off screen
    if (Hidden(drawn, d.order, seen, d.object->value("path", "")))
      continue;
    out.push_back({d.object, text, seen});
  }
  return out;
}

void AuditTexts(const std::vector<Drawn>& drawn, const RgbaPicture& picture, const Floor& floor,
                std::vector<Violation>& out) {
  for (const SeenText& t : TextsSeen(drawn, picture.width, picture.height)) {
    const json* text = t.text;
    const Rect& seen = t.seen;
    const std::string path = t.object->value("path", "");
    const std::string words = text->value("text", "");
    const json& colour = (*text)["color"];
    const double pixels = text->value("fontPixels", 0.0);
    const bool sentence = IsSentence(words);
    const double wanted = sentence ? floor.sentencePixels : floor.labelPixels;
    if (pixels + 0.05 < wanted)
      out.push_back({"text size", path,
                     "\"" + words.substr(0, 40) + "\" " + Fixed(pixels) + " px < " + Fixed(wanted) +
                         (sentence ? " (a sentence)" : "")});

    const double a = colour[3].get<double>();
    std::array<double, 3> fg{colour[0].get<double>(), colour[1].get<double>(),
                             colour[2].get<double>()};
    const std::array<double, 3> bg = BackgroundBehind(picture, seen, fg);
    for (size_t i = 0; i < 3; ++i)
      fg[i] = fg[i] * a + bg[i] * (1 - a);
    const double ratio = ContrastRatio(RelativeLuminance(fg[0], fg[1], fg[2]),
                                       RelativeLuminance(bg[0], bg[1], bg[2]));
    const bool bold = text->value("bold", false);
    const bool large = pixels >= (bold ? floor.largeBoldTextPixels : floor.largeTextPixels);
    const double wantedRatio = large ? floor.largeTextContrast : floor.textContrast;
    if (ratio + 0.005 < wantedRatio)
      out.push_back({"contrast", path,
                     "\"" + words.substr(0, 40) + "\" " + Fixed(ratio) + ":1 < " +
                         Fixed(wantedRatio) + ":1"});
  }
}

struct Target {
  std::string path;
  Rect rect;
  std::string kind;  // its components' types: pieces of one kind on one board are its cells
};

std::string KindOf(const json& o) {
  std::string kind;
  for (const json& c : o["components"])
    kind += c.value("type", "") + " ";
  return kind;
}

void AuditTargets(const std::vector<Drawn>& drawn, const RgbaPicture& picture, const Floor& floor,
                  std::vector<Target>& targets, std::vector<Violation>& out) {
  for (const Drawn& d : drawn) {
    const json* button = Component(*d.object, "Button");
    if (!button)
      button = Component(*d.object, "Toggle");
    if (button) {
      if (!button->value("enabled", true) || !button->value("interactable", true))
        continue;
    } else if (!Component(*d.object, "Image") || !TakesInput(*d.object)) {
      continue;
    }
    auto rect = RectOf(*d.object, "screenRect");
    if (!rect)
      continue;
    const Rect seen = rect->ClippedTo(picture.width, picture.height);
    if (seen.w < 1 || seen.h < 1)
      continue;
    const std::string path = d.object->value("path", "");
    if (Hidden(drawn, d.order, seen, path))
      continue;
    targets.push_back({path, seen, KindOf(*d.object)});
    // Its whole size: a copy gliding in from the edge is tapped once it is in.
    if (std::min(rect->w, rect->h) + 0.5 < floor.targetPixels)
      out.push_back(
          {"target size", path,
           Fixed(rect->w) + " x " + Fixed(rect->h) + " px < " + Fixed(floor.targetPixels)});
  }
}

// World objects a player aims at: those with a collider and a sprite (pegs, the ball, the exit),
// and among them the pieces a player drags (gears, blocks), which are targets. The UI drawn over
// the world hides them where it covers them.
// A world object's sprite on screen: its own, else its children's together (an exit is a trigger
// with a flag drawn on a child).
std::optional<Rect> SpriteRect(const json& objects, size_t index) {
  const json& o = objects[index];
  if (auto own = RectOf(o, "spriteScreenRect"))
    return own;
  const std::string path = o.value("path", "");
  std::optional<Rect> all;
  for (size_t i = index + 1; i < objects.size(); ++i) {
    const json& child = objects[i];
    const std::string p = child.value("path", "");
    if (!IsAncestorPath(path, p))
      break;
    if (ParentPath(p) != path || !child.value("activeInHierarchy", false))
      continue;
    if (auto r = RectOf(child, "spriteScreenRect")) {
      if (!all) {
        all = r;
      } else {
        const double x = std::min(all->x, r->x), y = std::min(all->y, r->y);
        all =
            Rect{x, y, std::max(all->Right(), r->Right()) - x, std::max(all->Top(), r->Top()) - y};
      }
    }
  }
  return all;
}

// Moved by physics (a ball), so seen and aimed at, not dragged.
// Moved by physics or by the game's code (a ball, whichever way its body is set while it waits),
// so seen and aimed at, not dragged.
bool MovedByPhysics(const json& o) {
  return Component(o, "Rigidbody2D") != nullptr;
}

// Fixed where it stands (a gear held in place): seen and aimed at, not dragged.
bool HeldInPlace(const json& o) {
  for (const json& c : o["components"])
    if (c.value("FixPosition", false))
      return true;
  return false;
}

// A solid wall or frame: a box drawn in a flat colour that only stops what moves. Its thickness
// is not a piece's size.
bool IsWall(const json& o) {
  const json* box = Component(o, "BoxCollider2D");
  const json* sprite = Component(o, "SpriteRenderer");
  return box && !box->value("isTrigger", false) && sprite && sprite->value("sprite", "x").empty() &&
         !TakesInput(o);
}

void AuditPieces(const json& objects, const std::vector<Drawn>& drawn, const RgbaPicture& picture,
                 const Floor& floor, std::vector<Target>& targets, std::vector<Violation>& out) {
  for (size_t i = 0; i < objects.size(); ++i) {
    const json& o = objects[i];
    if (!o.value("activeInHierarchy", false) || !HasComponentEnding(o, "Collider2D") || IsWall(o))
      continue;
    auto rect = SpriteRect(objects, i);
    if (!rect)
      continue;
    const Rect seen = rect->ClippedTo(picture.width, picture.height);
    if (seen.w < 1 || seen.h < 1)
      continue;
    const std::string path = o.value("path", "");
    if (Hidden(drawn, -1, seen, path))
      continue;
    if (TakesInput(o) && !MovedByPhysics(o) && !HeldInPlace(o)) {  // a piece the player drags
      targets.push_back({path, seen, KindOf(o)});
      if (std::min(rect->w, rect->h) + 0.5 < floor.targetPixels)
        out.push_back(
            {"target size", path,
             Fixed(rect->w) + " x " + Fixed(rect->h) + " px < " + Fixed(floor.targetPixels)});
    } else if (std::min(rect->w, rect->h) + 0.5 < floor.piecePixels) {
      out.push_back(
          {"piece size", path,
           Fixed(rect->w) + " x " + Fixed(rect->h) + " px < " + Fixed(floor.piecePixels)});
    }
  }
}

// The hint's outlines and arrow, drawn over the board: pieces a player must see, as the board's.
void AuditHintMarks(const std::vector<Drawn>& drawn, const RgbaPicture& picture, const Floor& floor,
                    std::vector<Violation>& out) {
  const std::string layer = "/HintLayer";
  for (const Drawn& d : drawn) {
    const std::string path = d.object->value("path", "");
    const std::string parent = ParentPath(path);
    const std::string name = path.substr(parent.size() + 1);
    if (parent.size() < layer.size() ||
        parent.compare(parent.size() - layer.size(), layer.size(), layer) != 0 ||
        (name.rfind("Mark", 0) != 0 && name.rfind("Arrow", 0) != 0) ||
        !Component(*d.object, "Image"))
      continue;
    auto rect = RectOf(*d.object, "screenRect");
    if (!rect)
      continue;
    const Rect seen = rect->ClippedTo(picture.width, picture.height);
    if (seen.w < 1 || seen.h < 1)
      continue;
    if (std::min(rect->w, rect->h) + 0.5 < floor.piecePixels)
      out.push_back(
          {"piece size", path,
           Fixed(rect->w) + " x " + Fixed(rect->h) + " px < " + Fixed(floor.piecePixels)});
  }
}

void AuditGaps(const std::vector<Target>& targets, const Floor& floor,
               std::vector<Violation>& out) {
  for (size_t i = 0; i < targets.size(); ++i)
    for (size_t j = i + 1; j < targets.size(); ++j) {
      const Target& a = targets[i];
      const Target& b = targets[j];
      if (IsAncestorPath(a.path, b.path) || IsAncestorPath(b.path, a.path))
        continue;  // one target inside another does one thing
      const double gap = a.rect.Gap(b.rect);
      if (gap + 0.5 >= floor.targetGap)
        continue;
      // Cells of one board (pieces of one kind, siblings or children of sibling cells) may touch
      // where each is big enough; their boxes overlap where a cell is turned.
      const std::string pa = ParentPath(a.path), pb = ParentPath(b.path);
      const bool board =
          a.kind == b.kind && (pa == pb || (!pa.empty() && ParentPath(pa) == ParentPath(pb)));
      if (board && std::min({a.rect.w, a.rect.h, b.rect.w, b.rect.h}) + 0.5 >= floor.cellPixels)
        continue;
      out.push_back({"target gap", a.path + " ~ " + b.path,
                     Fixed(gap) + " px apart < " + Fixed(floor.targetGap)});
    }
}

}  // namespace

double RelativeLuminance(double r, double g, double b) {
  auto linear = [](double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double ContrastRatio(double luminanceA, double luminanceB) {
  const double hi = std::max(luminanceA, luminanceB), lo = std::min(luminanceA, luminanceB);
  return (hi + 0.05) / (lo + 0.05);
}

bool IsSentence(const std::string& text) {
  std::istringstream in(text);
  std::string word;
  int words = 0;
  while (in >> word)
    ++words;
  return words >= 4;
}

std::vector<const nlohmann::json*> SeenTexts(const nlohmann::json& dump) {
  const json& screen = dump["screen"];
  std::vector<const json*> out;
  for (const SeenText& t : TextsSeen(UiInDrawOrder(dump["objects"]), screen.value("width", 0),
                                     screen.value("height", 0)))
    out.push_back(t.object);
  return out;
}

std::vector<std::pair<std::string, std::array<double, 4>>> DrawnOver(const nlohmann::json& dump,
                                                                     const std::string& path) {
  const std::vector<Drawn> drawn = UiInDrawOrder(dump["objects"]);
  int order = -1;
  for (const Drawn& d : drawn)
    if (d.object->value("path", "") == path)
      order = d.order;
  std::vector<std::pair<std::string, std::array<double, 4>>> out;
  for (const Drawn& d : drawn) {
    if (order < 0 || d.order <= order)
      continue;
    const json* image = Component(*d.object, "Image");
    if (!image || !image->value("enabled", true))
      continue;
    const json& colour = (*image)["color"];
    const std::string other = d.object->value("path", "");
    if (!colour.is_array() || colour.size() < 4 || colour[3].get<double>() < 0.6 ||
        IsAncestorPath(path, other))
      continue;
    // A turned image's screen rectangle is the box around it, wider than what it covers.
    const json* rt = Component(*d.object, "RectTransform");
    if (rt && std::fmod(std::fabs(rt->value("rect", json::object()).value("localEulerAngles", 0.0)),
                        360.0) > 0.5)
      continue;
    if (const auto r = RectOf(*d.object, "screenRect"))
      out.push_back({other, {r->x, r->y, r->Right(), r->Top()}});
  }
  return out;
}

std::vector<Violation> AuditScreen(const nlohmann::json& dump, const RgbaPicture& picture,
                                   const Floor& floor) {
  std::vector<Violation> out;
  const json& objects = dump["objects"];
  const std::vector<Drawn> drawn = UiInDrawOrder(objects);
  AuditTexts(drawn, picture, floor, out);
  std::vector<Target> targets;
  AuditTargets(drawn, picture, floor, targets, out);
  AuditPieces(objects, drawn, picture, floor, targets, out);
  AuditHintMarks(drawn, picture, floor, out);
  AuditGaps(targets, floor, out);
  return out;
}

}  // namespace tb::audit
