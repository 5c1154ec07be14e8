// Builds and registers the boolean stacking template: a target picture over a tree of slots
// joined by lines, a tray of six pieces and the rule line, with the variants read from data.
#include "content/boolean/boolean_content.h"

#include <array>

#include "content/boolean/boolean_variants.h"
#include "content/kit/bands.h"
#include "content/kit/level_caption.h"
#include "content/kit/level_templates.h"
#include "content/kit/shape_layout.h"
#include "content/kit/ui_kit.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/boolean/boolean_game.h"
#include "games/boolean/boolean_hint.h"
#include "games/boolean/boolean_holder.h"
#include "games/boolean/boolean_placement.h"
#include "games/common/hint_line_place.h"
#include "shell/game_data.h"

namespace tb {

using namespace kit;

namespace {

// Reference pixels from the screen's centre.
constexpr float kPiece = 200;
constexpr float kCell = 40;
constexpr float kCellStep = 44;
constexpr float kFilledMarker = 236;
constexpr float kLine = 8;
constexpr Vec2 kTargetAt{0, 440};
constexpr std::array<Vec2, 6> kSlotAt = {
    {{-260, 130}, {260, 130}, {-390, -160}, {-130, -160}, {130, -160}, {390, -160}}};
constexpr float kSlotAtBottom = -160 - kPiece / 2;
constexpr std::array<Vec2, 6> kHomeAt = {
    {{-290, -540}, {0, -540}, {290, -540}, {-290, -770}, {0, -770}, {290, -770}}};
constexpr Vec2 kTrayAt{0, -655};
constexpr Vec2 kTraySize{984, 450};
// The rule line sits midway between the bottom slots and the tray.
constexpr float kRuleY = (kSlotAtBottom + kTrayAt.y + kTraySize.y / 2) / 2;
constexpr float kJoinMark = 76;
// On a landscape screen the tray stands at the tree's right, its six pieces in three rows of
// two, and the rule line goes to the side column (at the text's own size, not the board's).
constexpr float kTreeRight = 390 + kPiece / 2;
constexpr float kTreeTop = kTargetAt.y + kPiece / 2;
constexpr Vec2 kLandscapeTraySize{584, 800};
constexpr float kLandscapeTrayGap = 80;
constexpr Vec2 kLandscapeTrayAt{kTreeRight + kLandscapeTrayGap + kLandscapeTraySize.x / 2,
                                kTreeTop - kLandscapeTraySize.y / 2};
constexpr std::array<Vec2, 6> kLandscapeHomeAt = {
    {{-145, 250}, {145, 250}, {-145, 0}, {145, 0}, {-145, -250}, {145, -250}}};  // in the tray
// The tree and the tray, framed as a whole.
constexpr Vec2 kLandscapeFrame{kTreeRight + kLandscapeTrayGap + kLandscapeTraySize.x + kTreeRight,
                               kLandscapeTraySize.y};
constexpr Vec2 kLandscapeCentre{(kLandscapeTrayAt.x + kLandscapeTraySize.x / 2 - kTreeRight) / 2,
                                kTreeTop - kLandscapeTraySize.y / 2};
const Color kLineColour = Color::Hex("#46527A");
// A join's badge: a check on green where the two below make the picture above, a cross on red
// where they do not (shape and colour, for colour-blind players).
const Color kJoinMakes = Color::Hex("#3E8E41");
const Color kJoinBreaks = Color::Hex("#D63031");

// The cells of a picture, row by row from the top left.
std::vector<Ref<SceneObject>> MakeCells(SceneObject* picture) {
  std::vector<Ref<SceneObject>> cells;
  // Centres the grid on the picture: -44 * 3 / 2 = -66, so the columns lie at -66, -22, 22 and 66.
  const float first = -kCellStep * (kBooleanGrid - 1) / 2;
  for (int i = 0; i < kBooleanCells; ++i) {
    const float x = first + kCellStep * static_cast<float>(i % kBooleanGrid);
    // y grows upward, so rows count down from +66. Cell 5 is column 1, row 1 and lands at (-22,
    // 22).
    const float y = -first - kCellStep * static_cast<float>(i / kBooleanGrid);
    SceneObject* cell =
        MakeRect(picture, "Cell" + std::to_string(i), kCenter, {x, y}, {kCell, kCell});
    AddImage(cell, "bool_cell", Color::Clear());
    cells.emplace_back(cell);
  }
  return cells;
}

// Takes only level or upright pairs, since a slanted one would fill its whole bounding box. A
// level bar is one line width longer than its span, so its ends cover the outer halves of the
// drops: -260 to 260 gives 528 wide, not 520.
void MakeBar(SceneObject* parent, Vec2 from, Vec2 to) {
  const Vec2 middle = (from + to) * 0.5f;
  const Vec2 size{std::max(kLine, std::abs(to.x - from.x) + kLine),
                  std::max(kLine, std::abs(to.y - from.y))};
  AddImage(MakeRect(parent, "Line", kCenter, middle, size), "", kLineColour);
}

// Lines from a picture down to the two below it: a stem, a crossbar and two drops. Returns where
// the stem meets the crossbar.
Vec2 MakeJoin(SceneObject* parent, Vec2 top, Vec2 left, Vec2 right) {
  const float bottom = top.y - kPiece / 2;
  const float cross = (bottom + left.y + kPiece / 2) / 2;
  MakeBar(parent, {top.x, bottom}, {top.x, cross});
  MakeBar(parent, {left.x, cross}, {right.x, cross});
  for (Vec2 below : {left, right})
    MakeBar(parent, {below.x, cross}, {below.x, below.y + kPiece / 2});
  return {top.x, cross};
}

// A badge on the join, hidden until the game shows it.
SceneObject* MakeJoinBadge(SceneObject* parent, const std::string& name, Vec2 at, Color ground,
                           const std::string& shape) {
  SceneObject* badge = MakeRect(parent, name, kCenter, at, {kJoinMark, kJoinMark});
  AddImage(badge, "mark_disc", ground);
  AddImage(MakeRect(badge, "Shape", kCenter, {0, 0}, {kJoinMark * 0.8f, kJoinMark * 0.8f}), shape);
  badge->SetActive(false);
  return badge;
}

std::shared_ptr<SceneObject> BuildBoolean(const std::string& name,
                                          const std::vector<BooleanVariant>& variants) {
  const Color accent = AccentFor(static_cast<int>(GameType::Boolean));
  auto root = MakeShapedCanvas(name, 10);
  // Not a ray-cast target: a press on empty space is no press on the game.
  AddImage(MakeStretched(root.get(), "Background"), "", kBackground);

  SceneObject* title = MakeRect(root.get(), "Title", kTop, {0, -(kTopBar + 8)}, {984, 96});
  title->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  AddText(title, Tr("game.Boolean.title"), kTitleSize, accent, true);
  MakeLevelCaption(root.get(), kTop, {0, -(kTopBar + 104)}, 100);
  SceneObject* how = MakeRect(root.get(), "Instruction", kTop, {0, -(kTopBar + 160)}, {984, 60});
  how->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  AddText(how, Tr("boolean.how"), kBodySize, kTextSecondary);

  auto* game = root->AddComponent<Boolean>();
  game->clickAudio = AudioClip::Load("click");
  for (const BooleanVariant& v : variants)
    game->boolItemsAsset.push_back(std::make_shared<const BooleanItem>(v.item));

  SceneObject* tree = MakeStretched(root.get(), "Tree");
  const std::array<Vec2, 3> joinAt = {MakeJoin(tree, kTargetAt, kSlotAt[0], kSlotAt[1]),
                                      MakeJoin(tree, kSlotAt[0], kSlotAt[2], kSlotAt[3]),
                                      MakeJoin(tree, kSlotAt[1], kSlotAt[4], kSlotAt[5])};

  SceneObject* target = MakeRect(root.get(), "Target", kCenter, kTargetAt, {kPiece, kPiece});
  AddImage(target, "bool_target", Color::White());  // shown, never picked up
  target->AddComponent<BooleanHolder>()->boolPieces = MakeCells(target);
  game->FinishItems = target;

  SceneObject* slots = MakeStretched(root.get(), "Slots");
  std::array<BooleanPlacement*, 6> placements{};
  for (size_t i = 0; i < kSlotAt.size(); ++i) {
    SceneObject* slot =
        MakeRect(slots, "Slot" + std::to_string(i), kCenter, kSlotAt[i], {kPiece, kPiece});
    slot->SetTag("Finish");
    AddImage(slot, "", Color::Clear(), true);
    AddImage(MakeRect(slot, "Outline", kCenter, {0, 0}, {kPiece, kPiece}), "bool_slot");
    SceneObject* filled = MakeRect(slot, "Filled", kCenter, {0, 0}, {kFilledMarker, kFilledMarker});
    AddImage(filled, "bool_slot_filled", accent);
    filled->SetActive(false);
    placements[i] = slot->AddComponent<BooleanPlacement>();
  }
  auto* hint = root->AddComponent<BooleanHint>();
  hint->game = game;
  for (BooleanPlacement* p : placements)
    hint->slots.emplace_back(p);
  for (size_t i = 2; i < placements.size(); ++i) {
    placements[i]->parent = placements[boolean::kSlotParent[i]];
    game->Placements.emplace_back(placements[i]);
  }
  // Joins: the target over slots 0 and 1, slot 0 over 2 and 3, slot 1 over 4 and 5.
  SceneObject* joins = MakeStretched(root.get(), "Joins");
  for (size_t j = 0; j < joinAt.size(); ++j) {
    BooleanJoin join;
    if (j > 0)
      join.above = placements[j - 1];
    join.left = placements[2 * j];
    join.right = placements[2 * j + 1];
    const std::string name = "Join" + std::to_string(j);
    join.makes = MakeJoinBadge(joins, name + "Makes", joinAt[j], kJoinMakes, "check");
    join.breaks = MakeJoinBadge(joins, name + "Breaks", joinAt[j], kJoinBreaks, "cross");
    game->joins.push_back(join);
  }

  SceneObject* rule = MakeRect(root.get(), "Rule", kCenter, {0, kRuleY}, {984, 100});
  rule->AddComponent<HintLinePlace>();
  game->ruleText = AddText(rule, "", kBodySize, kTextPrimary);
  PlaceInSideColumn(rule, 130 + kLevelCaptionHeight + 190, 300);

  SceneObject* tray = MakeRect(root.get(), "Tray", kCenter, kTrayAt, kTraySize);
  Image* trayPanel = AddImage(tray, "panel");
  trayPanel->sliced = true;
  PlaceByShape(tray, Placement::At(kCenter, kTrayAt, kTraySize),
               Placement::At(kCenter, kLandscapeTrayAt, kLandscapeTraySize));

  SceneObject* pieces = MakeStretched(root.get(), "Pieces");
  for (size_t i = 0; i < kHomeAt.size(); ++i) {
    SceneObject* piece =
        MakeRect(pieces, "Piece" + std::to_string(i), kCenter, kHomeAt[i], {kPiece, kPiece});
    AddImage(piece, "bool_piece", Color::White(), true);
    auto* holder = piece->AddComponent<BooleanHolder>();
    holder->boolPieces = MakeCells(piece);
    // Home is a mark in the tray, so it follows the tray when the screen turns.
    SceneObject* home =
        MakeRect(tray, "Home" + std::to_string(i), kCenter, kHomeAt[i] - kTrayAt, {kPiece, kPiece});
    PlaceByShape(home, Placement::At(kCenter, kHomeAt[i] - kTrayAt, {kPiece, kPiece}),
                 Placement::At(kCenter, kLandscapeHomeAt[i], {kPiece, kPiece}));
    holder->homeMark = home;
    game->Items.emplace_back(piece);
  }
  game->dragLayer = MakeStretched(root.get(), "Held");
  PlaceGameTitle(title, 100);
  PlaceGameHint(how, 160, 130 + kLevelCaptionHeight);
  GroupBoard(root.get(), {"Background", "Title", "LevelCaption", "Instruction", "Rule"},
             kLandscapeCentre, kLandscapeFrame);
  return root;
}

}  // namespace

// Builds the game from the given variants directly, without a scene or the variant files.
std::shared_ptr<SceneObject> BuildBooleanTemplate(const std::string& name,
                                                  const std::vector<BooleanVariant>& variants) {
  return BuildBoolean(name, variants);
}

std::string BooleanTemplateName(size_t index) {
  return BandTemplateName(kBooleanTemplate, static_cast<int>(index));
}

void RegisterBooleanTemplates(Scene& scene) {
  kit::RegisterLevelTemplates(scene, GameType::Boolean,
                              ReadBooleanVariants(BooleanVariantsFolder()),
                              [](const std::string& name, const auto& levels, size_t) {
                                return BuildBoolean(name, levels);
                              });
}

}  // namespace tb
