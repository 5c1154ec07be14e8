// House-style UI builders.
#include "content/kit/ui_kit.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "content/kit/shape_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/game_data.h"

namespace tb::kit {

namespace {
// Turns one sRGB channel in 0 to 1 into linear light, because luminance may only be summed from
// linear values: 0.5 comes out at about 0.214. The short straight part near black follows the
// standard curve.
double Linear(float c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// The weights add up to 1, so white gives 1 and black 0. Alpha is not read, so the result holds
// for opaque colours only.
double Luminance(Color c) {
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}
}  // namespace

double ContrastOf(Color a, Color b) {
  // Sorting the two luminances makes the argument order irrelevant. The 0.05 also keeps the
  // divisor above zero for black: white on black is 1.05 / 0.05 = 21, and equal colours give 1.
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color TextOn(Color background) {
  // A tie goes to the light text.
  return ContrastOf(kTextPrimary, background) >= ContrastOf(kBackground, background) ? kTextPrimary
                                                                                     : kBackground;
}

// The caller receives the owning pointer and must keep it or hand it to a parent, as
// BuildLabyrinth does with AddChild.
std::shared_ptr<SceneObject> MakeCanvas(const std::string& name, int sortOrder) {
  auto root = SceneObject::Create(name);
  root->AddComponent<Canvas>()->sortOrder = sortOrder;
  root->AddComponent<RectTransform>()->Stretch();
  return root;
}

std::shared_ptr<SceneObject> MakeShapedCanvas(const std::string& name, int sortOrder) {
  auto root = MakeCanvas(name, sortOrder);
  root->GetComponent<Canvas>()->followsShape = true;
  return root;
}

SceneObject* MakeRect(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                      Vec2 size) {
  SceneObject* o = parent->CreateChild(name);
  auto* rt = o->AddComponent<RectTransform>();
  rt->Place(anchor, position, size);
  return o;
}

SceneObject* MakeStretched(SceneObject* parent, const std::string& name, float left, float bottom,
                           float right, float top) {
  SceneObject* o = parent->CreateChild(name);
  o->AddComponent<RectTransform>()->Stretch(left, bottom, right, top);
  return o;
}

namespace {
// Stretchable sprites: their size and the border (sprite pixels) that holds the rounded corners.
struct SliceInfo {
  const char* sprite;
  // border divided by width and height gives the texture fractions of the slice, while
  // screenBorder is passed on unscaled as the drawn border. The two can differ: lock_overlay cuts
  // at 100 / 240 of the sprite but draws that border 125 thick.
  float width, height, border, screenBorder;
};
constexpr SliceInfo kSliced[] = {
    {"panel", 240, 240, 30, 30},
    {"panel_light", 240, 240, 30, 30},
    {"button", 480, 160, 30, 30},
    {"pill", 320, 120, 60, 60},
    // The padlock lies in the top border: a taller tile stretches only the dim below it.
    {"lock_overlay", 240, 240, 100, 125},
};
}  // namespace

Image* AddImage(SceneObject* o, const std::string& sprite, Color color, bool raycastTarget) {
  auto* img = o->AddComponent<Image>();
  img->sprite = sprite;
  img->color = color;
  img->raycastTarget = raycastTarget;
  // Only exact names from the table become sliced; other sprites keep the Image defaults. The
  // fractions are worked out per axis because sprites need not be square: "button" gives 30 / 480
  // = 0.0625 across and 30 / 160 = 0.1875 up. "pill" gives 0.5 up, so its two borders meet and no
  // middle is left to stretch vertically.
  for (const SliceInfo& s : kSliced) {
    if (sprite == s.sprite) {
      img->sliced = true;
      img->sliceUv = {s.border / s.width, s.border / s.height};
      img->sliceBorder = s.screenBorder;
    }
  }
  return img;
}

Text* AddText(SceneObject* o, const std::string& text, float size, Color color, bool bold,
              TextAlign align) {
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->bold = bold;
  t->alignment = align;
  return t;
}

Text* AddText(SceneObject* o, const TextRef& text, float size, Color color, bool bold,
              TextAlign align) {
  // The empty string only fills the slot until Say sets the text from its key.
  Text* t = AddText(o, std::string(), size, color, bold, align);
  t->Say(text);
  return t;
}

Text* MakeLabel(SceneObject* parent, const std::string& name, const std::string& text, float size,
                Color color, bool bold) {
  SceneObject* o = MakeStretched(parent, name);
  return AddText(o, text, size, color, bold);
}

Text* MakeLabel(SceneObject* parent, const std::string& name, const TextRef& text, float size,
                Color color, bool bold) {
  SceneObject* o = MakeStretched(parent, name);
  return AddText(o, text, size, color, bold);
}

Button* MakeButton(SceneObject* parent, const std::string& name, const std::string& label,
                   Vec2 anchor, Vec2 position, Vec2 size, Color color) {
  SceneObject* o = MakeRect(parent, name, anchor, position, size);
  AddImage(o, "button", color, true);
  auto* b = o->AddComponent<Button>();
  // An empty label creates no child at all. The TextRef overload depends on this, as it adds its
  // own "Label" afterwards, and so do callers that put an icon there instead.
  if (!label.empty())
    MakeLabel(o, "Label", label, kButtonSize, TextOn(color), true);
  return b;
}

Button* MakeButton(SceneObject* parent, const std::string& name, const TextRef& label, Vec2 anchor,
                   Vec2 position, Vec2 size, Color color) {
  Button* b = MakeButton(parent, name, std::string(), anchor, position, size, color);
  MakeLabel(b->GameObject(), "Label", label, kButtonSize, TextOn(color), true);
  return b;
}

Button* MakeIconButton(SceneObject* parent, const std::string& name, const std::string& sprite,
                       Vec2 anchor, Vec2 position, float size, Color color) {
  SceneObject* o = MakeRect(parent, name, anchor, position, {size, size});
  AddImage(o, "button", color, true);
  auto* b = o->AddComponent<Button>();
  // A fifth of the size is left free on each side, so the icon spans 60% of the button: 60 units
  // on a button of 100.
  SceneObject* icon = MakeStretched(o, "Icon", size * 0.2f, size * 0.2f, size * 0.2f, size * 0.2f);
  // The icon is left out of raycasts by AddImage's default; the button's own image is the target.
  AddImage(icon, sprite, TextOn(color));
  return b;
}

Color AccentFor(int gameType) {
  const GameInfo* game = FindGame(static_cast<GameType>(gameType));
  return game ? Color::Hex(game->accent) : kPanel;
}

std::string CountKey(int n) {
  return "number." + std::to_string(n);
}

std::string CountWord(int n) {
  return Strings().GetOr(CountKey(n), std::to_string(n));
}

void PlaceGameTitle(SceneObject* title, float height) {
  // The portrait place is read from the RectTransform as it stands, so the title must already have
  // one, with its final anchor, pivot and size. The height argument applies to landscape only.
  const Placement portrait = Placement::Of(*title->GetComponent<RectTransform>());
  PlaceByShape(title, portrait,
               Placement::At(kTopLeft, {kEdge, -kUnderBar}, {kSideColumn, height}, {0, 1}));
}

void PlaceGameHint(SceneObject* hint, float height, float hintTop) {
  // Any pivot change has to come before this call, or the portrait place is captured without it.
  const Placement portrait = Placement::Of(*hint->GetComponent<RectTransform>());
  PlaceByShape(
      hint, portrait,
      Placement::At(kTopLeft, {kEdge, -kUnderBar - hintTop}, {kSideColumn, height}, {0, 1}));
}

void PlaceInSideColumn(SceneObject* o, float top, float height) {
  const Placement portrait = Placement::Of(*o->GetComponent<RectTransform>());
  // Offsets count downwards from kUnderBar = 200 + 24 = 224. With top 100 and height 60 the
  // element covers 324 to 384 below the top edge, just clear of a title 90 tall that ends at 314.
  PlaceByShape(o, portrait,
               Placement::At(kTopLeft, {kEdge, -kUnderBar - top}, {kSideColumn, height}, {0, 1}));
}

SceneObject* MakeBoardArea(SceneObject* parent, float portraitTop, float portraitBottom) {
  SceneObject* area = parent->CreateChild("BoardArea");
  // Stretched takes its insets as left, bottom, right, top, so portraitBottom goes before
  // portraitTop, the reverse of this function's own parameters. In landscape the left inset is 48
  // + 600 + 24 = 672.
  PlaceByShape(area, Placement::Stretched(kEdge, portraitBottom, kEdge, portraitTop),
               Placement::Stretched(kSideColumnRight, kEdge, kEdge, kUnderBar));
  return area;
}

}  // namespace tb::kit
