// Builders for the app's look: canvases, panels, texts, buttons and icons in the house style.
// Shared by the main scene and every game template so all screens look like one app.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/i18n/string_table.h"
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

// Text sizes in canvas units. The smallest phone screen (360 x 640) shows a canvas unit as a
// third of a pixel, so these read there as: titles 24 px, button labels 19 px (large bold text),
// sentences 14 px and the smallest caption 12 px.
inline constexpr float kTitleSize = 72;
inline constexpr float kButtonSize = 58;
inline constexpr float kBodySize = 42;     // sentences a player reads through
inline constexpr float kCaptionSize = 36;  // short labels; nothing is smaller
inline constexpr float kEdge = 48;         // kept clear of the screen edges (notches, home bars)
inline constexpr float kTopBar = 200;      // height of the in-game top bar

// On a landscape screen a game's title, hint and small controls stand in a column at the left,
// under the top bar, and the board takes the rest of the height beside it.
inline constexpr float kSideColumn = 600;                                   // the column's width
inline constexpr float kSideColumnRight = kEdge + kSideColumn + kEdge / 2;  // the board's left
inline constexpr float kUnderBar = kTopBar + kEdge / 2;  // from the top to what sits under the bar

// Anchor presets (x, y in [0, 1] of the parent).
inline constexpr Vec2 kCenter{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kBottom{0.5f, 0};
inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTopRight{1, 1};

// The house text colour that reads best on `background`: the light text on dark colours, the
// dark background colour on light ones (the lime, teal and yellow accents).
Color TextOn(Color background);
// WCAG contrast of two opaque colours (1 to 21).
double ContrastOf(Color a, Color b);

// A screen-filling UI layer, laid out for a portrait phone on every screen.
std::shared_ptr<SceneObject> MakeCanvas(const std::string& name, int sortOrder);
// The same, laid out for the screen's shape: landscape on a screen wider than tall.
std::shared_ptr<SceneObject> MakeShapedCanvas(const std::string& name, int sortOrder);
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
// A text from the string table, kept by its key so it follows a change of language.
Text* AddText(SceneObject* o, const TextRef& text, float size = kBodySize,
              Color color = kTextPrimary, bool bold = false, TextAlign align = TextAlign::Center);
// A text child filling its parent.
Text* MakeLabel(SceneObject* parent, const std::string& name, const std::string& text,
                float size = kBodySize, Color color = kTextPrimary, bool bold = false);
Text* MakeLabel(SceneObject* parent, const std::string& name, const TextRef& text,
                float size = kBodySize, Color color = kTextPrimary, bool bold = false);
// A rounded button with a label: image "button" tinted with `color`, the label in TextOn(color).
Button* MakeButton(SceneObject* parent, const std::string& name, const std::string& label,
                   Vec2 anchor, Vec2 position, Vec2 size, Color color);
Button* MakeButton(SceneObject* parent, const std::string& name, const TextRef& label, Vec2 anchor,
                   Vec2 position, Vec2 size, Color color);
// A square icon button (back arrow, close cross...).
Button* MakeIconButton(SceneObject* parent, const std::string& name, const std::string& sprite,
                       Vec2 anchor, Vec2 position, float size, Color color = kPanel);
// The game's colour from the list of games, by game index (GameType value); the panel colour
// for a value outside it.
Color AccentFor(int gameType);
// A count as a word for texts, in the current language ("number.10": "ten"); digits where the
// table has no word for it.
std::string CountWord(int n);
// The key of a count's word ("number.10"), for a TextRef's keyArgs.
std::string CountKey(int n);

// A game screen's standard places, for a shaped canvas. In portrait: the title under the bar and
// the hint at the bottom; in landscape both in the side column, the hint `hintTop` units under
// the title's top.
void PlaceGameTitle(SceneObject* title, float height);
void PlaceGameHint(SceneObject* hint, float height, float hintTop = 130);
// An element kept where it was built on a portrait screen and put in the side column on a
// landscape one, `top` units under the bar, `height` tall.
void PlaceInSideColumn(SceneObject* o, float top, float height);
// A rectangle for a game's board: in portrait stretched between the strips kept at its top and
// bottom (from the screen's edges), in landscape beside the side column under the bar.
SceneObject* MakeBoardArea(SceneObject* parent, float portraitTop, float portraitBottom);

}  // namespace kit
}  // namespace tb
