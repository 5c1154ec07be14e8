// Builders for the app's look: canvases, panels, texts, buttons and icons in the house style.
// Shared by the main scene and every game template so all screens look like one app.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/render/draw_list.h"

namespace tb {

class Button;
class Canvas;
class Image;
class RectTransform;
class Text;

namespace kit {

// House palette.
inline const Color kBackground = Color::Hex("#1B2233");
inline const Color kPanel = Color::Hex("#27314A");
inline const Color kOutline = Color::Hex("#34405E");
inline const Color kTextPrimary = Color::Hex("#F2F4F8");
inline const Color kTextSecondary = Color::Hex("#A9B2C7");
inline const Color kPositive = Color::Hex("#6AB04C");
inline const Color kWarning = Color::Hex("#F0932B");

inline constexpr float kTitleSize = 72;
inline constexpr float kButtonSize = 48;
inline constexpr float kBodySize = 36;
inline constexpr float kEdge = 48;     // kept clear of the screen edges (notches, home bars)
inline constexpr float kTopBar = 200;  // height of the in-game top bar

// Anchor presets (x, y in [0, 1] of the parent).
inline constexpr Vec2 kCenter{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kBottom{0.5f, 0};
inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTopRight{1, 1};

// A screen-filling UI layer.
std::shared_ptr<SceneObject> MakeCanvas(const std::string& name, int sortOrder);
// A child with a rectangle placed at `position` from `anchor` (pivot at the anchor too).
SceneObject* MakeRect(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                      Vec2 size);
// A child stretched over its parent with insets.
SceneObject* MakeStretched(SceneObject* parent, const std::string& name, float left = 0,
                           float bottom = 0, float right = 0, float top = 0);
Image* AddImage(SceneObject* o, const std::string& sprite, Color color = Color::White(),
                bool raycastTarget = false);
Text* AddText(SceneObject* o, const std::string& text, float size = kBodySize,
              Color color = kTextPrimary, bool bold = false, TextAlign align = TextAlign::Center);
// A text child filling its parent.
Text* MakeLabel(SceneObject* parent, const std::string& name, const std::string& text,
                float size = kBodySize, Color color = kTextPrimary, bool bold = false);
// A rounded button with a label: image "button" tinted with `color`.
Button* MakeButton(SceneObject* parent, const std::string& name, const std::string& label,
                   Vec2 anchor, Vec2 position, Vec2 size, Color color);
// A square icon button (back arrow, close cross...).
Button* MakeIconButton(SceneObject* parent, const std::string& name, const std::string& sprite,
                       Vec2 anchor, Vec2 position, float size, Color color = kPanel);
// The game's colour from the list of games, by game index (GameType value); the panel colour
// for a value outside it.
Color AccentFor(int gameType);
// A count as a word for texts ("ten", "Eleven" with `capital`); digits from twenty-one on.
std::string CountWord(int n, bool capital = false);

}  // namespace kit
}  // namespace tb
