// House-style UI builders.
#include "content/kit/ui_kit.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tb::kit {

// The new root has no parent, so the caller must hold the returned pointer until it adds the
// canvas to a tree. The builders below create their object under a given parent and return a plain
// pointer.
std::shared_ptr<SceneObject> MakeCanvas(const std::string& name, int sortOrder) {
  auto root = SceneObject::Create(name);
  root->AddComponent<Canvas>()->sortOrder = sortOrder;
  root->AddComponent<RectTransform>()->Stretch();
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
  float width, height, border, screenBorder;
};
// Sprites are matched by exact name in AddImage; one without a row here is left unsliced, so a new
// stretchable sprite needs its own row.
constexpr SliceInfo kSliced[] = {
    {"panel", 240, 240, 30, 30},
    {"panel_light", 240, 240, 30, 30},
    {"button", 480, 160, 30, 30},
    {"pill", 320, 120, 60, 60},
};
}  // namespace

Image* AddImage(SceneObject* o, const std::string& sprite, Color color, bool raycastTarget) {
  auto* img = o->AddComponent<Image>();
  img->sprite = sprite;
  img->color = color;
  img->raycastTarget = raycastTarget;
  for (const SliceInfo& s : kSliced) {
    if (sprite == s.sprite) {
      img->sliced = true;
      // The border becomes a fraction of the sprite on each axis: "button" gives 30/480 = 0.0625
      // across and 30/160 = 0.1875 up, "pill" 60/320 = 0.1875 and 60/120 = 0.5, so its upper and
      // lower borders meet in the middle.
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

Text* MakeLabel(SceneObject* parent, const std::string& name, const std::string& text, float size,
                Color color, bool bold) {
  SceneObject* o = MakeStretched(parent, name);
  return AddText(o, text, size, color, bold);
}

Button* MakeButton(SceneObject* parent, const std::string& name, const std::string& label,
                   Vec2 anchor, Vec2 position, Vec2 size, Color color) {
  SceneObject* o = MakeRect(parent, name, anchor, position, size);
  // The backing image is made a raycast target explicitly, since AddImage leaves that off by
  // default.
  AddImage(o, "button", color, true);
  auto* b = o->AddComponent<Button>();
  // An empty label adds no text child, which leaves the button free for other content, as the
  // labyrinth's turning controls do with their icons.
  if (!label.empty())
    MakeLabel(o, "Label", label, kButtonSize, kTextPrimary, true);
  return b;
}

Button* MakeIconButton(SceneObject* parent, const std::string& name, const std::string& sprite,
                       Vec2 anchor, Vec2 position, float size, Color color) {
  SceneObject* o = MakeRect(parent, name, anchor, position, {size, size});
  AddImage(o, "button", color, true);
  auto* b = o->AddComponent<Button>();
  // A fifth of the size is kept clear on each side, so the icon fills the middle 60 percent: a
  // button of 100 shows an icon of 60 by 60. This image keeps raycastTarget off, unlike the
  // backing.
  SceneObject* icon = MakeStretched(o, "Icon", size * 0.2f, size * 0.2f, size * 0.2f, size * 0.2f);
  AddImage(icon, sprite, kTextPrimary);
  return b;
}

Color AccentFor(int gameType) {
  static const char* kAccents[] = {"#F5A623", "#7ED6DF", "#E056FD", "#F0932B", "#22A6B3", "#6AB04C",
                                   "#8C7AE6", "#EB4D4B", "#F9CA24", "#686DE0", "#BADC58"};
  // The bound is the last index of the eleven colours above, so list and bound must change
  // together. An index outside it gets the neutral panel colour instead of reading past the array.
  if (gameType < 0 || gameType > 10)
    return kPanel;
  return Color::Hex(kAccents[gameType]);
}

}  // namespace tb::kit
