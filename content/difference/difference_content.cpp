// Builds and registers the difference conveyor's template for a portrait phone: the reference
// picture in its frame under the title, the found marks and the rule, then the conveyor rows
// whose copies are built from the level data.
#include "content/difference/difference_content.h"

#include <string>

#include "content/difference/conveyor_layout.h"
#include "content/difference/difference_levels.h"
#include "content/kit/level_caption.h"
#include "content/kit/level_templates.h"
#include "content/kit/shape_layout.h"
#include "content/kit/ui_kit.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/data_asset.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/motion/interpolated_motion.h"
#include "engine/render/sprite_texts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/common/hint_line_place.h"
#include "games/difference/diff_controller.h"
#include "games/difference/diff_hint.h"
#include "games/difference/diff_image.h"
#include "games/difference/diff_item.h"
#include "games/difference/diff_progress.h"
#include "games/difference/diff_rules.h"
#include "shell/game_data.h"
#include "shell/level_rotation.h"

namespace tb {

using namespace kit;

namespace {

// From the screen centre (the title hangs under the top bar).
constexpr float kFrameY = 440;
constexpr float kFrameSize = 340;
constexpr float kPictureInFrame = 280;
constexpr float kMarksY = 205;
constexpr float kMarkSize = 96;
constexpr float kMarkSpacing = 130;
constexpr float kHintY = 110;
constexpr float kFirstRowY = -95;
constexpr float kRowStep = -305;
constexpr float kBeltHeight = 280;
constexpr float kRail = 10;
constexpr float kMarkerSize = 8;
const Color kBelt = Color::Hex("#141A28");
// On a landscape screen the rows fill the area beside the side column, framed on the window a
// row keeps its copies in (the cover width: beyond it copies wrap); curtains in the background's
// colour hide them past it. The reference, its marks and the hint stand in the side column.
constexpr float kRowsCentreY = kFirstRowY + kRowStep;  // the middle row
// In portrait the reference, its marks and the hint hang from the top as on the reference phone,
// and the rows fill the height below them, a little bigger on a tall phone.
constexpr float kHalfHeight = 960;  // the reference phone's centre, from its top
constexpr float kRowsTop = kHalfHeight - (kFirstRowY + kBeltHeight / 2);
constexpr float kRowsMaxScale = 1.3f;
constexpr Vec2 FromTop(Vec2 fromCentre) {
  return {fromCentre.x, fromCentre.y - kHalfHeight};
}
constexpr Vec2 kRowsFrame{kConveyorCoverWidth, -2 * kRowStep + kBeltHeight};
constexpr float kCurtainWidth = 4000;
constexpr float kColumnFrameTop = 240;  // under the bar: below the title and the level caption
constexpr float kColumnMarksX = kFrameSize + 40;
constexpr float kColumnHintTop = kColumnFrameTop + kFrameSize + 16;

// An empty rectangle on the row that marks a point of its travel.
SceneObject* MakeMarker(SceneObject* row, const std::string& name, float x) {
  return MakeRect(row, name, kCenter, {x, 0}, {kMarkerSize, kMarkerSize});
}

// One row: the belt across the screen, then the copies riding on it.
DiffItem* BuildRow(SceneObject* root, int index, const DifferenceLevels& levels) {
  const std::string name = "Row" + std::to_string(index + 1);
  const float y = kFirstRowY + kRowStep * static_cast<float>(index);
  const DifferenceRow& data = levels.rows[static_cast<size_t>(index)];

  SceneObject* belt = MakeRect(root, name + "Belt", kCenter, {0, y}, {0, kBeltHeight});
  auto* beltRect = belt->GetComponent<RectTransform>();
  beltRect->anchorMin = {0, 0.5f};
  beltRect->anchorMax = {1, 0.5f};
  // Far past both edges of any screen the rows are scaled for: no ends show (in landscape the
  // curtains cover it beyond the rows' window).
  beltRect->sizeDelta = {kCurtainWidth, kBeltHeight};
  beltRect->ApplyLayout();
  AddImage(belt, "", kBelt);
  // Rails along both edges of the belt.
  AddImage(MakeStretched(belt, "RailTop", 0, kBeltHeight - kRail, 0, 0), "", kOutline);
  AddImage(MakeStretched(belt, "RailBottom", 0, 0, 0, kBeltHeight - kRail), "", kOutline);

  const ConveyorLayout layout = LayOutConveyor(levels.pictureSize, levels.spacing, data.speed);
  SceneObject* rowObject = MakeRect(root, name, kCenter, {0, y}, {layout.loop, levels.pictureSize});
  auto* row = rowObject->AddComponent<DiffItem>();
  row->speed = data.speed;
  row->startObject = MakeMarker(rowObject, name + "Start", layout.startX);
  row->endObject = MakeMarker(rowObject, name + "End", layout.endX);
  row->respawnPos = MakeMarker(rowObject, name + "Respawn", layout.respawnX);
  for (int k = 0; k < layout.copies; ++k) {
    SceneObject* copy = MakeRect(rowObject, name + "Copy" + std::to_string(k), kCenter,
                                 {layout.copyX[static_cast<size_t>(k)], 0},
                                 {levels.pictureSize, levels.pictureSize});
    AddImage(copy, levels.pairs.front().normal, Color::White(), true);
    auto* button = copy->AddComponent<Button>();
    button->pressedColor = {0.85f, 0.85f, 0.85f, 1};
    copy->AddComponent<DiffImage>();
    // The row moves its copies in physics steps: drawn between them, they glide at any frame rate.
    copy->AddComponent<InterpolatedMotion>();
    row->Items.emplace_back(copy);
  }
  return row;
}

std::shared_ptr<SceneObject> BuildDifference(const DifferenceLevels& levels) {
  const Color accent = AccentFor(static_cast<int>(GameType::Demo));

  auto root = MakeShapedCanvas("DifferenceGame", 10);
  AddImage(MakeStretched(root.get(), "Background"), "", kBackground, true);

  auto* game = root->AddComponent<DiffController>();
  root->AddComponent<DiffHint>()->controller = game;
  game->tapAudio = AudioClip::Load("pop");
  for (const DifferencePair& p : levels.pairs)
    game->dataArray.push_back({p.normal, p.wrong, p.name, p.change});

  // The rows first, so the curtains at their ends lie over them and under the side column.
  SceneObject* play = MakeBoardGroup(root.get(), {0, kRowsCentreY}, kRowsFrame, "Play");
  auto* fit = play->GetComponent<FitToParent>();
  fit->portrait = {
      {0, kRowsCentreY}, {Canvas::kReferenceWidth / kRowsMaxScale, kRowsFrame.y}, 0, kEdge, 0,
      kRowsTop};
  fit->maxScale = kRowsMaxScale;
  fit->landscape.bottom = kEdge / 2;
  fit->Fit();
  for (int i = 0; i < static_cast<int>(levels.rows.size()); ++i)
    game->itemList.emplace_back(BuildRow(play, i, levels));
  for (float side : {-1.0f, 1.0f}) {
    SceneObject* curtain = MakeRect(play, side < 0 ? "CurtainLeft" : "CurtainRight", kCenter,
                                    {side * (kConveyorCoverWidth + kCurtainWidth) / 2, 0},
                                    {kCurtainWidth, kCurtainWidth});
    AddImage(curtain, "", kBackground, true);  // a copy behind it takes no tap
  }

  SceneObject* title = MakeRect(root.get(), "Title", kTop, {0, -kTopBar - 50}, {900, 90});
  AddText(title, Tr("game.Demo.title"), kTitleSize, accent, true);
  MakeLevelCaption(root.get(), kTop, {0, -(kTopBar + 92)}, 180);

  // The reference sits inside its frame, so the frame's turn carries it and the picture's own
  // turn at the swap's middle brings it back upright.
  SceneObject* frame =
      MakeRect(root.get(), "ReferenceFrame", kCenter, {0, kFrameY}, {kFrameSize, kFrameSize});
  PlaceByShape(frame,
               Placement::At(kTop, FromTop({0, kFrameY}), {kFrameSize, kFrameSize}, {0.5f, 0.5f}),
               Placement::At(kTopLeft, {kEdge, -kUnderBar - kColumnFrameTop},
                             {kFrameSize, kFrameSize}, {0, 1}));
  game->baseBorder = AddImage(frame, "diff_frame", accent);
  SceneObject* picture =
      MakeRect(frame, "Reference", kCenter, {0, 0}, {kPictureInFrame, kPictureInFrame});
  Image* reference = AddImage(picture, levels.pairs.front().normal);
  reference->fillMethod = FillMethod::Radial360;
  reference->fillOrigin = 2;  // from the top, like a clock hand
  game->baseImage = reference;

  // One mark per difference to find: an empty disc, then a check in the game's colour. In
  // landscape they stand one over another beside the reference.
  auto* progress = root->AddComponent<DiffProgress>();
  progress->game = game;
  progress->foundAudio = AudioClip::Load("match");
  const float firstMark = -kMarkSpacing * (difference::kAnswersToWin - 1) / 2.0f;
  const float columnMarkStep =
      (kFrameSize - kMarkSize) / static_cast<float>(difference::kAnswersToWin - 1);
  for (int i = 0; i < difference::kAnswersToWin; ++i) {
    const std::string n = "Found" + std::to_string(i + 1);
    const Vec2 at{firstMark + kMarkSpacing * static_cast<float>(i), kMarksY};
    SceneObject* slot = MakeRect(root.get(), n, kCenter, at, {kMarkSize, kMarkSize});
    PlaceByShape(slot, Placement::At(kTop, FromTop(at), {kMarkSize, kMarkSize}, {0.5f, 0.5f}),
                 Placement::At(kTopLeft,
                               {kEdge + kColumnMarksX, -kUnderBar - kColumnFrameTop -
                                                           columnMarkStep * static_cast<float>(i)},
                               {kMarkSize, kMarkSize}, {0, 1}));
    AddImage(slot, "diff_mark", kOutline);
    SceneObject* lit = MakeRect(slot, n + "Check", kCenter, {0, 0}, {kMarkSize, kMarkSize});
    AddImage(lit, "check", accent);
    lit->SetActive(false);
    progress->litMarks.emplace_back(lit);
  }

  SceneObject* hint = MakeRect(root.get(), "Hint", kTop, FromTop({0, kHintY}), {980, 100});
  hint->AddComponent<HintLinePlace>();
  hint->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  AddText(hint, Tr("difference.hint"), kBodySize, kTextSecondary);
  PlaceGameTitle(title, 180);
  PlaceGameHint(hint, 808 - kColumnHintTop, kColumnHintTop);
  return root;
}

}  // namespace

void RegisterDifferenceTemplates(Scene& scene) {
  // The whole picture set is one file; each template the catalogue names plays the next level of
  // its pairs, easiest first, a run going round the level's three pairs.
  const kit::LevelFolder<DifferenceLevels> folder = kit::ReadLevelFile<DifferenceLevels>(
      DifferenceLevelsPath(), [](const AssetReader& a) { return ReadDifferenceLevels(a); });
  for (const std::string& problem : folder.refused)
    Log::Error("Demo: " + problem);
  if (folder.levels.empty())
    return;
  const DifferenceLevels& all = folder.levels.front();
  for (const DifferencePair& p : all.pairs)
    if (p.odd)
      SetSpriteText(p.wrong, p.oddSvg);
  const std::vector<std::string> names = kit::TemplateNames(GameType::Demo);
  for (size_t k = 0; k < names.size(); ++k) {
    DifferenceLevels level = all;
    level.pairs = LevelPairs(all.pairs, k);
    if (level.pairs.empty())
      continue;
    for (DifferencePair& p : level.pairs)
      p.oddSvg.clear();  // drawn from the sprite made above
    const std::string& name = names[k];
    TemplateLevels::Record(scene, name, 1);
    scene.RegisterTemplate(name, [level](Scene&) { return BuildDifference(level); });
  }
}

}  // namespace tb
