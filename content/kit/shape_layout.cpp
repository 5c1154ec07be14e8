// Placements by the screen's shape, boards scaled into their area and reflowing tile grids.
#include "content/kit/shape_layout.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "content/kit/ui_kit.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tb {

namespace kit {

namespace {

// The top-most canvas at or above `o`: the one whose reference lays it out.
const Canvas* LayoutCanvas(const SceneObject& o) {
  const Canvas* found = nullptr;
  // The walk does not stop at the first canvas: each one found higher up replaces the last, so a
  // canvas nested in another yields to the outer one.
  for (const SceneObject* p = &o; p; p = p->Parent())
    if (const Canvas* c = p->GetComponent<Canvas>())
      found = c;
  return found;
}

// The rectangle `o`'s children are placed in, in canvas units.
Vec2 InnerSize(const SceneObject& o) {
  if (const auto* rt = o.GetComponent<RectTransform>()) {
    // The outermost canvas answers with its own size in units; a nested canvas that has a
    // rectangle is measured by that rectangle, like any other element.
    if (const Canvas* c = o.GetComponent<Canvas>(); c && LayoutCanvas(o) == c)
      return c->SizeInUnits();
    return rt->Size();
  }
  if (const Canvas* c = o.GetComponent<Canvas>())
    return c->SizeInUnits();
  // An object with neither rectangle nor canvas borrows its nearest ancestor's room. With none at
  // all the result is (0, 0), which ScaleIn turns into a scale of 0.
  return o.Parent() ? InnerSize(*o.Parent()) : Vec2{0, 0};
}

}  // namespace

Placement Placement::At(Vec2 anchor, Vec2 position, Vec2 size) {
  return At(anchor, position, size, anchor);
}

Placement Placement::At(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
  Placement p;
  p.anchorMin = p.anchorMax = anchor;
  p.pivot = pivot;
  p.position = position;
  p.size = size;
  return p;
}

Placement Placement::Stretched(float left, float bottom, float right, float top) {
  Placement p;
  p.anchorMin = {0, 0};
  p.anchorMax = {1, 1};
  p.pivot = {0.5f, 0.5f};
  // The anchors span the whole parent, so the size is what to take off it. Insets of 100 left and
  // 20 right give width -120 and x 40: in a parent 1000 wide the box runs from -400 to 480 about
  // the centre, 100 and 20 short of the edges.
  p.size = {-(left + right), -(bottom + top)};
  p.position = {(left - right) / 2, (bottom - top) / 2};
  return p;
}

Placement Placement::Of(const RectTransform& rt) {
  Placement p;
  p.anchorMin = rt.anchorMin;
  p.anchorMax = rt.anchorMax;
  p.pivot = rt.pivot;
  p.position = rt.anchoredPosition;
  p.size = rt.sizeDelta;
  return p;
}

void Placement::ApplyTo(RectTransform& rt) const {
  rt.anchorMin = anchorMin;
  rt.anchorMax = anchorMax;
  rt.pivot = pivot;
  rt.sizeDelta = size;
  rt.SetAnchoredPosition(position);
}

bool LaysOutLandscape(const SceneObject& o) {
  if (const Canvas* c = LayoutCanvas(o))
    return c->Landscape();
  Scene* scene = o.GetScene() ? o.GetScene() : Scene::Current();
  if (!scene)
    return false;
  const InputState& in = scene->GetInput();
  return in.ScreenWidth() > in.ScreenHeight();
}

int GridColumnsThatFit(float width, float cell, float gap, int maxColumns) {
  // n columns need n cells but only n - 1 gaps, so one gap is added to the width before dividing.
  // Cells of 300 with gaps of 30 fit three times in 960 (990 / 330) but only twice in 959.
  int columns = cell + gap > 0 ? static_cast<int>(std::floor((width + gap) / (cell + gap))) : 1;
  if (maxColumns > 0)
    columns = std::min(columns, maxColumns);
  return std::max(columns, 1);
}

std::vector<Vec2> GridCentres(int count, int columns, Vec2 cell, Vec2 gap) {
  std::vector<Vec2> out;
  if (count <= 0 || columns <= 0)
    return out;
  const int rows = (count + columns - 1) / columns;
  const float pitchX = cell.x + gap.x, pitchY = cell.y + gap.y;
  for (int i = 0; i < count; ++i) {
    const int row = i / columns, col = i % columns;
    // Only the last row can hold fewer than `columns`, and x is centred on this count. Seven tiles
    // in three columns make three rows; the seventh is alone in its row, so its x is 0, and with a
    // pitch of 330 its y is -330.
    const int inRow = std::min(columns, count - row * columns);
    const float x = (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2) * pitchX;
    const float y = (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * pitchY;
    out.push_back({x, y});
  }
  return out;
}

ShapeLayout* PlaceByShape(SceneObject* o, const Placement& portrait, const Placement& landscape) {
  if (!o->GetComponent<RectTransform>())
    o->AddComponent<RectTransform>();
  auto* layout = o->GetComponent<ShapeLayout>();
  if (!layout)
    layout = o->AddComponent<ShapeLayout>();
  layout->portrait = portrait;
  layout->landscape = landscape;
  // Forced, because on a repeated call the shape may be unchanged while the placements are new.
  layout->Apply(true);
  return layout;
}

FitToParent* FitIntoParent(SceneObject* o, Vec2 designSize, float margin) {
  auto* rt = o->GetComponent<RectTransform>();
  if (!rt)
    rt = o->AddComponent<RectTransform>();
  rt->Place({0.5f, 0.5f}, {0, 0}, designSize);
  auto* fit = o->GetComponent<FitToParent>();
  if (!fit)
    fit = o->AddComponent<FitToParent>();
  // Replaces the whole design, so insets and turns from an earlier call return to zero.
  fit->portrait = {{0, 0}, designSize};
  fit->margin = margin;
  fit->Fit();
  return fit;
}

SceneObject* MakeBoardGroup(SceneObject* canvas, Vec2 landscapeCentre, Vec2 landscapeSize,
                            const std::string& name) {
  SceneObject* board = canvas->CreateChild(name);
  FitToParent* fit = FitIntoParent(board, {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
  // After the size come the strips kept clear, in the order left, bottom, right, top.
  fit->landscape = {landscapeCentre, landscapeSize, kSideColumnRight, kEdge, kEdge, kUnderBar};
  fit->landscapeDiffers = true;
  // FitIntoParent has already fitted with the portrait design alone; this second fit takes the
  // landscape one into account.
  fit->Fit();
  return board;
}

SceneObject* GroupBoard(SceneObject* canvas, const std::vector<std::string>& keep,
                        Vec2 landscapeCentre, Vec2 landscapeSize) {
  // Collected before anything moves: reparenting changes the child list being walked, and the new
  // group, itself a child of the canvas, must not be picked up.
  std::vector<SceneObject*> moving;
  for (auto& ch : canvas->Children())
    if (std::find(keep.begin(), keep.end(), ch->Name()) == keep.end())
      moving.push_back(ch.get());
  SceneObject* play = MakeBoardGroup(canvas, landscapeCentre, landscapeSize, "Play");
  for (SceneObject* o : moving)
    o->SetParent(play, false);
  return play;
}

}  // namespace kit

void ShapeLayout::Apply(bool force) {
  auto* rt = GameObject() ? GameObject()->GetComponent<RectTransform>() : nullptr;
  if (!rt)
    return;
  const int shape = kit::LaysOutLandscape(*GameObject()) ? 1 : 0;
  // Without `force`, new values in the placements or in `landscapeFontSize` wait for the next
  // change of shape.
  if (shape == applied_ && !force)
    return;
  applied_ = shape;
  (shape == 1 ? landscape : portrait).ApplyTo(*rt);
  if (landscapeFontSize > 0) {
    if (auto* text = GameObject()->GetComponent<Text>()) {
      // Taken once, before the first overwrite, so that turning back to portrait restores the
      // text's own size; 0 means not taken yet.
      if (portraitFontSize_ <= 0)
        portraitFontSize_ = text->fontSize;
      text->fontSize = shape == 1 ? landscapeFontSize : portraitFontSize_;
    }
  }
}

void ShapeLayout::DescribeState(nlohmann::ordered_json& out) const {
  out["landscape"] = applied_ == 1;
}

float FitToParent::ScaleIn(Vec2 room, bool landscapeScreen) const {
  const Design& d = landscapeDiffers && landscapeScreen ? landscape : portrait;
  const float w = room.x - d.left - d.right - 2 * margin;
  const float h = room.y - d.bottom - d.top - 2 * margin;
  // 0 tells Fit that there is no room or no design, and it then leaves the rectangle as it was.
  if (d.size.x <= 0 || d.size.y <= 0 || w <= 0 || h <= 0)
    return 0;
  // A quarter turn lays the design's width along the parent's height.
  const bool across = ((d.quarterTurns % 4) + 4) % 4 % 2 == 1;
  // A 500 x 1000 board in a room of 1600 x 800 gets min(3.2, 0.8) = 0.8 upright, but 1.6 both ways
  // when turned. `maxScale` caps either result.
  const Vec2 shown = across ? Vec2{d.size.y, d.size.x} : d.size;
  return std::min({w / shown.x, h / shown.y, maxScale});
}

void FitToParent::Fit() {
  SceneObject* o = GameObject();
  auto* rt = o ? o->GetComponent<RectTransform>() : nullptr;
  const Design& d = landscapeDiffers && kit::LaysOutLandscape(*o) ? landscape : portrait;
  if (!rt || !o->Parent() || d.size.x <= 0 || d.size.y <= 0)
    return;
  const float scale = ScaleIn(kit::InnerSize(*o->Parent()), kit::LaysOutLandscape(*o));
  if (scale <= 0)
    return;
  scale_ = scale;
  // Brings any count, negative ones too, into 0 to 3: -1 becomes 3.
  const int turns = ((d.quarterTurns % 4) + 4) % 4;
  rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
  rt->sizeDelta = d.size;
  rt->SetLocalScale({scale_, scale_, 1});
  rt->SetLocalEulerAngles({0, 0, 90.0f * static_cast<float>(turns)});
  // The design's centre as the turn shows it.
  Vec2 centre = d.centre;
  // Each pass turns the point a quarter counter-clockwise, (100, 0) to (0, 100), matching the
  // rotation set above.
  for (int i = 0; i < turns; ++i)
    centre = {-centre.y, centre.x};
  // The free rectangle's centre, from the parent's centre, less the design's centre scaled.
  const Vec2 free{(d.left - d.right) / 2, (d.bottom - d.top) / 2};
  // Holds because anchors and pivot are all at the middle. With 600 clear at the left and 40 at
  // the right, free.x is 280; a design centre at x 100 under scale 2 then puts the board at 80.
  rt->SetAnchoredPosition({free.x - centre.x * scale_, free.y - centre.y * scale_});
}

void StaysUpright::Straighten() {
  if (GameObject())
    GetTransform().SetEulerAngles({0, 0, 0});
}

void FitToParent::DescribeState(nlohmann::ordered_json& out) const {
  out["scale"] = scale_;
}

void GridReflow::Reflow(bool force) {
  SceneObject* o = GameObject();
  if (!o)
    return;
  const Vec2 size = kit::InnerSize(*o);
  const bool wide = landscapeCell.x > 0 && kit::LaysOutLandscape(*o);
  // Only the rectangle's size and the shape are watched. After adding or removing tiles, or
  // changing cells or gaps, call Reflow(true).
  if (!force && size == size_ && static_cast<int>(wide) == shape_)
    return;
  size_ = size;
  shape_ = wide ? 1 : 0;
  const Vec2 base = wide ? landscapeCell : cell;
  columns_ =
      kit::GridColumnsThatFit(size.x, base.x, gap.x, wide ? landscapeMaxColumns : maxColumns);
  std::vector<RectTransform*> tiles;
  // Children without a rectangle are skipped and leave no hole in the grid.
  for (auto& ch : o->Children())
    if (auto* rt = ch->GetComponent<RectTransform>())
      tiles.push_back(rt);
  cellNow_ = base;
  Vec2 gapNow = gap;
  if (!wide && maxCellHeight > base.y && !tiles.empty()) {
    const int rows = (static_cast<int>(tiles.size()) + columns_ - 1) / columns_;
    // The height per row once the gaps are taken out. For three rows in 1200 with gaps of 30 it is
    // 380; a `maxCellHeight` of 360 caps that, leaving 120 for two gaps, so they widen to 60 if
    // `maxRowGap` allows. Where the rows do not fit, cells and gaps keep their base size and the
    // grid overruns the rectangle.
    const float fill = (size.y - static_cast<float>(rows - 1) * gap.y) / static_cast<float>(rows);
    cellNow_.y = std::clamp(fill, base.y, maxCellHeight);
    if (maxRowGap > gap.y && rows > 1)
      gapNow.y = std::clamp(
          (size.y - static_cast<float>(rows) * cellNow_.y) / static_cast<float>(rows - 1), gap.y,
          maxRowGap);
  }
  const std::vector<Vec2> at =
      kit::GridCentres(static_cast<int>(tiles.size()), columns_, cellNow_, gapNow);
  for (size_t i = 0; i < tiles.size(); ++i) {
    // GridCentres measures from (0, 0), so each tile is anchored and pivoted at the middle.
    tiles[i]->anchorMin = tiles[i]->anchorMax = {0.5f, 0.5f};
    tiles[i]->pivot = {0.5f, 0.5f};
    tiles[i]->sizeDelta = cellNow_;
    tiles[i]->SetAnchoredPosition(at[i]);
  }
}

void GridReflow::DescribeState(nlohmann::ordered_json& out) const {
  out["columns"] = columns_;
  out["cellHeight"] = cellNow_.y;
}

}  // namespace tb
