// Layouts built from the screen's shape: an element placed one way on a portrait screen and
// another way on a landscape one (placed again whenever the window is resized or the phone is
// turned), a board drawn at its own design size and scaled to fill the area it is given, and a
// set of tiles reflowed into as many columns as fit.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tb {

class RectTransform;
class SceneObject;

namespace kit {

// Where an element sits in its parent: anchors, pivot, anchored position and size beyond the
// anchors' span, as a RectTransform holds them.
struct Placement {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{};
  Vec2 size{100, 100};

  // A box of `size` whose pivot sits `position` from `anchor`; the pivot is the anchor unless
  // given.
  static Placement At(Vec2 anchor, Vec2 position, Vec2 size);
  static Placement At(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot);
  // Stretched over the parent with insets (left, bottom, right, top).
  static Placement Stretched(float left, float bottom, float right, float top);
  static Placement Of(const RectTransform& rt);
  void ApplyTo(RectTransform& rt) const;
};

// Whether `o` is laid out for a landscape screen: its canvas follows the screen's shape and the
// screen is wider than tall. An object outside any canvas follows the screen itself.
bool LaysOutLandscape(const SceneObject& o);

}  // namespace kit

// Places its object's rectangle by the shape its canvas lays out for, on enable and whenever
// that shape changes.
class ShapeLayout final : public Component {
 public:
  kit::Placement portrait;
  kit::Placement landscape;
  // When set, the object's text takes this size on a landscape screen (a narrow side column
  // where the portrait size would break a long word) and its own size again in portrait.
  float landscapeFontSize = 0;

  // Places the rectangle for the current shape (again only after a change, unless forced).
  void Apply(bool force = false);
  bool PlacedLandscape() const { return applied_ == 1; }

  void Awake() override { Apply(true); }
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }
  const char* TypeName() const override { return "ShapeLayout"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  int applied_ = -1;  // -1 none yet, 0 portrait, 1 landscape
  float portraitFontSize_ = 0;
};

// A board authored at a design size (canvas units) that scales, without changing its
// proportions, to fill its parent's rectangle less `margin` on each side, with the design's
// centre (a point in the board's own units) at the parent's centre. A landscape design may frame
// another part of the board, or show the board turned a quarter (a tall board lying across a
// wide screen). Its children keep their authored positions; taps and drawing follow the scale
// and the turn.
class FitToParent final : public Component {
 public:
  struct Design {
    Vec2 centre{};
    Vec2 size{100, 100};
    float left = 0, bottom = 0, right = 0, top = 0;  // of the parent's rectangle, kept clear
    int quarterTurns = 0;  // the board shown turned this many quarters counter-clockwise
  };
  Design portrait;
  Design landscape;
  bool landscapeDiffers = false;  // off: the portrait design in either shape
  float margin = 0;
  float maxScale = 4;

  void Fit();
  float CurrentScale() const { return scale_; }
  // The scale the board takes in a parent `room` units big, laid out for a landscape screen or
  // not (0 where nothing fits).
  float ScaleIn(Vec2 room, bool landscapeScreen) const;

  void Awake() override { Fit(); }
  void OnEnable() override { Fit(); }
  void Update() override { Fit(); }
  const char* TypeName() const override { return "FitToParent"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  float scale_ = 1;
};

// Keeps its object upright on the screen whatever its parents' turn (a flag on a board shown
// turned).
class StaysUpright final : public Component {
 public:
  void Straighten();

  void Awake() override { Straighten(); }
  void OnEnable() override { Straighten(); }
  void Update() override { Straighten(); }
  const char* TypeName() const override { return "StaysUpright"; }
};

// Lays its object's children out as tiles of `cell` with `gap` between them, in as many columns
// as fit its width (at most `maxColumns`), rows centred on the rectangle; a short last row is
// centred too. Tiles may grow taller, up to `maxCellHeight`, to fill the rectangle's height (a tall
// phone). It reflows when the rectangle's size changes.
class GridReflow final : public Component {
 public:
  Vec2 cell{300, 300};
  Vec2 gap{30, 30};
  int maxColumns = 0;       // 0: no limit
  float maxCellHeight = 0;  // 0 or at most cell.y: every tile is `cell`
  // Height the tallest tiles leave over widens the gaps between rows, up to this (0: never).
  float maxRowGap = 0;
  // On a landscape screen, when set: the tiles' size and the most columns there.
  Vec2 landscapeCell{};
  int landscapeMaxColumns = 0;
  Vec2 CellNow() const { return cellNow_; }

  void Reflow(bool force = false);
  int Columns() const { return columns_; }

  void Awake() override { Reflow(true); }
  void OnEnable() override { Reflow(); }
  void Update() override { Reflow(); }
  const char* TypeName() const override { return "GridReflow"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  int columns_ = 0;
  Vec2 size_{-1, -1};
  int shape_ = -1;
  Vec2 cellNow_{};
};

namespace kit {

// The columns of `cell` wide tiles with `gap` between them that fit `width` (at least one).
int GridColumnsThatFit(float width, float cell, float gap, int maxColumns = 0);
// Centres of `count` tiles in rows of `columns`, around (0, 0), first row at the top; a short
// last row is centred.
std::vector<Vec2> GridCentres(int count, int columns, Vec2 cell, Vec2 gap);

// Gives `o` a placement for each shape (and applies the one for the current shape now).
ShapeLayout* PlaceByShape(SceneObject* o, const Placement& portrait, const Placement& landscape);
// Scales `o`, a board drawn at `designSize`, to fill its parent less `margin`.
FitToParent* FitIntoParent(SceneObject* o, Vec2 designSize, float margin = 0);
// A game's board group "Board" on a shaped canvas: in portrait the whole canvas at the 1080 x 1920
// design (children placed from the screen's centre as on the reference phone, at scale 1 on every
// phone), in landscape the area beside the side column framing the part of the board centred at
// `landscapeCentre`, `landscapeSize` big.
SceneObject* MakeBoardGroup(SceneObject* canvas, Vec2 landscapeCentre, Vec2 landscapeSize,
                            const std::string& name = "Board");
// For a game built on its canvas from the screen's centre: moves every child of `canvas` but
// those named in `keep` (the background, the title, the hint) into a board group "Play" in the
// same order, so the board keeps its portrait places and is framed on its own in landscape.
SceneObject* GroupBoard(SceneObject* canvas, const std::vector<std::string>& keep,
                        Vec2 landscapeCentre, Vec2 landscapeSize);

}  // namespace kit
}  // namespace tb
