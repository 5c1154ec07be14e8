// Builds and registers the slider's templates: a framed board in the 2D world with walls, a door
// and blocks to press, read from the layout pictures. The controller gets each layout's board:
// where the blocks may go is the board's rule, not what the drawing shows.
#include "content/slider/slider_content.h"

#include <algorithm>

#include "content/kit/game_area_camera.h"
#include "content/kit/landscape_fit.h"
#include "content/kit/level_caption.h"
#include "content/kit/level_templates.h"
#include "content/kit/shape_layout.h"
#include "content/kit/ui_kit.h"
#include "content/slider/slider_layouts.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/sprite_renderer.h"
#include "games/common/hint_line_place.h"
#include "games/slider/slider_controller.h"
#include "games/slider/slider_hint.h"
#include "games/slider/slider_item.h"
#include "shell/game_data.h"

namespace tb {

using namespace kit;

namespace {

// Draw order, back to front.
enum Order {
  kFrameCornerOrder = -1,  // under the floor, which hides the discs' inner quarters
  kFloorOrder = 0,
  kCellOrder,
  kExitOrder,
  kWallOrder,
  kDoorOrder,
  kBlockOrder,
  kMarkOrder,
  kSolvedOrder
};

const Color kFrameColour = Color::Hex("#3C4A6B");
const Color kFloorColour = Color::Hex("#202940");
constexpr float kBottomStrip = 320;  // the puzzle's name, its level line and the hint
constexpr float kTitleStrip = 130;
constexpr float kSideTitle = 110;  // the title's height in the side column
constexpr float kNameHeight = 80;  // the puzzle's name   // the game's title under the top bar
// Drawn blocks leave this much floor between them: a hairline, so that on a landscape phone the
// blocks of a five-cell board stay big enough to touch (48 px).
constexpr float kBlockGap = 0.05f;

SceneObject* Place(SceneObject* parent, const std::string& name, Vec2 at) {
  SceneObject* o = parent->CreateChild(name);
  o->GetTransform().SetLocalPosition({at.x, at.y, 0});
  return o;
}

SpriteRenderer* Draw(SceneObject* o, const std::string& sprite, Vec2 size, int order,
                     Color colour = Color::White()) {
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->size = size;
  r->sortingOrder = order;
  r->color = colour;
  return r;
}

BoxCollider2D* Solid(SceneObject* o, Vec2 size) {
  auto* c = o->AddComponent<BoxCollider2D>();
  c->size = size;
  return c;
}

// Blocks are coloured by shape, so equal shapes read as equal pieces; the main block wears the
// game's colour and a star.
Color BlockColour(int w, int h) {
  if (w == 1 && h == 1)
    return Color::Hex("#DFE6F5");
  if (w == 2 && h == 1)
    return Color::Hex("#FAD7A0");
  if (w == 1 && h == 2)
    return Color::Hex("#AED6F1");
  if (w == 2 && h == 2)
    return Color::Hex("#F5B7B1");
  return Color::Hex("#D7BDE2");
}

std::string BlockSprite(int w, int h) {
  return "slider_block_" + std::to_string(w) + "x" + std::to_string(h);
}

// The frame: four bars around the inner area, with round corners drawn as discs.
void BuildFrame(SceneObject* layoutRoot, const SliderBoard& board) {
  const float w = static_cast<float>(board.width), h = static_cast<float>(board.height);
  const float t = kSliderFrame;
  struct Bar {
    const char* name;
    Vec2 at, size;
  } bars[] = {
      {"FrameTop", {0, h / 2 + t / 2}, {w + 2 * t, t}},
      {"FrameBot", {0, -h / 2 - t / 2}, {w + 2 * t, t}},
      {"FrameLeft", {-w / 2 - t / 2, 0}, {t, h}},
      {"FrameRight", {w / 2 + t / 2, 0}, {t, h}},
  };
  for (const Bar& b : bars) {
    SceneObject* o = Place(layoutRoot, b.name, b.at);
    // The drawn bars stop short of the corners, where the discs round them off.
    const bool across = b.size.x > b.size.y;
    Draw(o, "", across ? Vec2{w, t} : b.size, kWallOrder, kFrameColour);
  }
  int n = 0;
  for (Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}}) {
    SceneObject* o = Place(layoutRoot, "FrameCorner" + std::to_string(n++),
                           {corner.x * w / 2, corner.y * h / 2});
    Draw(o, "slider_disc", {2 * t, 2 * t}, kFrameCornerOrder, kFrameColour);
  }
}

// The door: arrowed panels in the frame where the main block leaves, and a glow on the spot the
// main block must reach.
SceneObject* BuildDoor(SceneObject* layoutRoot, const SliderBoard& board, Color accent) {
  const SliderBlock& main = board.blocks[static_cast<size_t>(board.mainBlock)];
  const Vec2 spot = SliderBlockCentre(board, board.target, main.width, main.height);
  SceneObject* glow = Place(layoutRoot, "ExitGlow", spot);
  Draw(glow, "glow",
       {static_cast<float>(main.width) + 0.6f, static_cast<float>(main.height) + 0.6f}, kExitOrder,
       Color{accent.r, accent.g, accent.b, 0.55f});

  const Vec2 out = SliderSideDirection(board.exitSide);
  const bool across = board.exitSide == SliderSide::Top || board.exitSide == SliderSide::Bot;
  const int cells = across ? main.width : main.height;
  // The door sprite points down (out of a bottom door); turn it to face out of its side.
  float degrees = 0;
  if (board.exitSide == SliderSide::Top)
    degrees = 180;
  else if (board.exitSide == SliderSide::Right)
    degrees = 90;
  else if (board.exitSide == SliderSide::Left)
    degrees = 270;
  const float w = static_cast<float>(board.width), h = static_cast<float>(board.height);
  const float edge = (across ? h : w) / 2 + kSliderFrame / 2;  // the frame bar's middle
  SceneObject* door = Place(layoutRoot, "Door", {0, 0});
  for (int i = 0; i < cells; ++i) {
    const SliderCell cell =
        across ? SliderCell{board.target.x + i, 0} : SliderCell{0, board.target.y + i};
    const Vec2 cellCentre = SliderBlockCentre(board, cell, 1, 1);
    const Vec2 at = across ? Vec2{cellCentre.x, out.y * edge} : Vec2{out.x * edge, cellCentre.y};
    SceneObject* panel = Place(door, "DoorPanel" + std::to_string(i), at);
    panel->GetTransform().SetLocalEulerAngles({0, 0, degrees});
    Draw(panel, "slider_door", {1, kSliderFrame}, kDoorOrder);
  }
  return Place(layoutRoot, "Exit", spot);
}

// One block: drawn body and a collider a little inside its cells, for the press to find.
SliderItem* BuildBlock(SceneObject* layoutRoot, const SliderBoard& board, int index, bool isMain,
                       Color accent) {
  const SliderBlock& b = board.blocks[static_cast<size_t>(index)];
  const float w = static_cast<float>(b.width), h = static_cast<float>(b.height);
  SceneObject* o = Place(layoutRoot, b.id, SliderBlockCentre(board, b.cell, b.width, b.height));
  Draw(o, BlockSprite(b.width, b.height), {w - kBlockGap, h - kBlockGap}, kBlockOrder,
       isMain ? accent : BlockColour(b.width, b.height));
  Solid(o, {w - 2 * kSliderColliderInset, h - 2 * kSliderColliderInset});
  auto* item = o->AddComponent<SliderItem>();
  item->blockIndex = index;
  if (isMain) {
    const float mark = std::min(w, h) * 0.55f;
    SceneObject* star = Place(o, "Star", {0, 0});
    Draw(star, "star", {mark, mark}, kMarkOrder);
    star->AddComponent<UprightOnScreen>();
    SceneObject* solved = Place(o, "Solved", {0, 0});
    Draw(solved, "slider_solved", {mark * 1.1f, mark * 1.1f}, kSolvedOrder);
    solved->AddComponent<UprightOnScreen>();
    solved->SetActive(false);
    item->solvedMark = solved;
  }
  return item;
}

// The caption under the board (in landscape under the title): the puzzle's name, over the game's
// level line.
void BuildCaption(SceneObject* layoutRoot, const SliderLayout& layout, Color accent) {
  auto canvas = MakeShapedCanvas("Caption", 10);
  SceneObject* caption = MakeRect(canvas.get(), "PuzzleName", kBottom,
                                  {0, kEdge + 20 + 110 + kLevelCaptionHeight}, {984, kNameHeight});
  caption->GetComponent<RectTransform>()->pivot = {0.5f, 0};
  AddText(caption, Strings().GetOr("level.slider." + layout.name, layout.name), kBodySize + 8,
          accent, true);
  PlaceInSideColumn(caption, kSideTitle, kNameHeight);
  layoutRoot->AddChild(std::move(canvas));
}

SceneObject* BuildLayout(SceneObject* root, const SliderLayout& layout, Color accent) {
  const SliderBoard& board = layout.board;
  SceneObject* layoutRoot = root->CreateChild(layout.name);
  const float w = static_cast<float>(board.width), h = static_cast<float>(board.height);
  Draw(Place(layoutRoot, "Floor", {0, 0}), "", {w, h}, kFloorOrder, kFloorColour);
  BuildFrame(layoutRoot, board);
  for (int y = 0; y < board.height; ++y)
    for (int x = 0; x < board.width; ++x) {
      const Vec2 at = SliderBlockCentre(board, {x, y}, 1, 1);
      const std::string cell = std::to_string(x) + "_" + std::to_string(y);
      if (board.IsWall(x, y)) {
        SceneObject* wall = Place(layoutRoot, "Wall" + cell, at);
        Draw(wall, "slider_wall", {1, 1}, kWallOrder);
      } else {
        Draw(Place(layoutRoot, "Cell" + cell, at), "slider_cell", {1, 1}, kCellOrder);
      }
    }
  SceneObject* exit = BuildDoor(layoutRoot, board, accent);
  for (size_t i = 0; i < board.blocks.size(); ++i) {
    const bool isMain = static_cast<int>(i) == board.mainBlock;
    SliderItem* item = BuildBlock(layoutRoot, board, static_cast<int>(i), isMain, accent);
    if (isMain)
      item->EndItem = exit;
  }
  BuildCaption(layoutRoot, layout, accent);
  layoutRoot->SetActive(false);
  return layoutRoot;
}

std::shared_ptr<SceneObject> BuildSlider(const std::string& name,
                                         const std::vector<SliderLayout>& layouts) {
  const Color accent = AccentFor(static_cast<int>(GameType::Slider));
  auto root = SceneObject::Create(name);
  Vec2 area{1, 1}, tight{1, 1};
  for (const SliderLayout& l : layouts) {
    const Vec2 a = SliderAreaSize(l.board);
    area = {std::max(area.x, a.x), std::max(area.y, a.y)};
    const Vec2 framed = SliderFramedSize(l.board);
    tight = {std::max(tight.x, framed.x), std::max(tight.y, framed.y)};
  }
  GameAreaCamera* camera = AddGameAreaCamera(root.get(), {0, 0}, area, kBottomStrip);
  camera->topReserved += kTitleStrip;
  // A landscape phone has height to spare for nothing: the board to its frame's edge, a tall one
  // lying across.
  camera->landscapeAreaSize = tight;
  camera->landscapeQuarterTurns = tight.y > tight.x ? 1 : 0;
  // A board five cells both ways does not fit a small phone held sideways: it is asked to stand
  // up.
  NeedPortraitWhereLandscapeIsTooSmall(root.get(), [camera](Vec2 screen) {
    return camera->FittingPixelsPerUnitOn(screen) * (1 - kBlockGap);
  });

  auto* controller = root->AddComponent<SliderController>();
  root->AddComponent<SliderHint>()->controller = controller;
  controller->tapAudio = AudioClip::Load("slide");
  // One cell is one world unit.
  controller->Block1 = Place(root.get(), "Block1", {0, 0});
  controller->Block2 = Place(root.get(), "Block2", {1, 0});
  for (size_t i = 0; i < layouts.size(); ++i) {
    controller->games.emplace_back(BuildLayout(root.get(), layouts[i], accent));
    controller->boards.push_back(layouts[i].board);
  }

  auto hud = MakeShapedCanvas("SliderHud", 10);
  SceneObject* title = MakeRect(hud.get(), "Title", kTop, {0, -(kTopBar + 12)}, {984, 110});
  title->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  AddText(title, Tr("game.Slider.title"), kTitleSize, accent, true);
  MakeLevelCaption(hud.get(), kBottom, {0, kEdge + 20 + 110}, kSideTitle + kNameHeight);
  SceneObject* hint = MakeRect(hud.get(), "Instruction", kBottom, {0, kEdge + 20}, {984, 96});
  hint->AddComponent<HintLinePlace>();
  hint->GetComponent<RectTransform>()->pivot = {0.5f, 0};
  AddText(hint, Tr("slider.hint"), kBodySize, kTextSecondary);
  PlaceGameTitle(title, 110);
  PlaceGameHint(hint, 160, 130 + kNameHeight + kLevelCaptionHeight);
  root->AddChild(std::move(hud));
  return root;
}

}  // namespace

std::shared_ptr<SceneObject> BuildSliderTemplate(const std::string& name,
                                                 const std::vector<SliderLayout>& layouts) {
  return BuildSlider(name, layouts);
}

void RegisterSliderTemplates(Scene& scene) {
  kit::RegisterLevelTemplates(scene, GameType::Slider, ReadSliderLayouts(SliderLayoutsFolder()),
                              [](const std::string& name, const auto& levels, size_t) {
                                return BuildSlider(name, levels);
                              });
}

}  // namespace tb
