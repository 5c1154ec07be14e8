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
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/difference/diff_controller.h"
#include "games/difference/diff_hint.h"
#include "games/difference/diff_image.h"
#include "games/difference/diff_item.h"
#include "games/difference/diff_progress.h"
#include "games/difference/diff_rules.h"
#include "shell/game_data.h"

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
  beltRect->sizeDelta = {kEdge * 2, kBeltHeight};  // past both edges: no rounded ends show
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
  SceneObject* title = MakeRect(root.get(), "Title", kTop, {0, -kTopBar - 50}, {900, 90});
  AddText(title, Tr("game.Demo.title"), kTitleSize, accent, true);
  MakeLevelCaption(root.get(), kTop, {0, -(kTopBar + 92)}, 180);

  auto* game = root->AddComponent<DiffController>();
  root->AddComponent<DiffHint>()->controller = game;
  game->tapAudio = AudioClip::Load("pop");
  for (const DifferencePair& p : levels.pairs)
    game->dataArray.push_back({p.normal, p.wrong, p.name, p.change});

  // The reference sits inside its frame, so the frame's turn carries it and the picture's own
  // turn at the swap's middle brings it back upright.
  SceneObject* frame =
      MakeRect(root.get(), "ReferenceFrame", kCenter, {0, kFrameY}, {kFrameSize, kFrameSize});
  game->baseBorder = AddImage(frame, "diff_frame", accent);
  SceneObject* picture =
      MakeRect(frame, "Reference", kCenter, {0, 0}, {kPictureInFrame, kPictureInFrame});
  Image* reference = AddImage(picture, levels.pairs.front().normal);
  reference->fillMethod = FillMethod::Radial360;
  reference->fillOrigin = 2;  // from the top, like a clock hand
  game->baseImage = reference;

  // One mark per difference to find: an empty disc, then a check in the game's colour.
  auto* progress = root->AddComponent<DiffProgress>();
  progress->game = game;
  progress->foundAudio = AudioClip::Load("match");
  const float firstMark = -kMarkSpacing * (difference::kAnswersToWin - 1) / 2.0f;
  for (int i = 0; i < difference::kAnswersToWin; ++i) {
    const std::string n = "Found" + std::to_string(i + 1);
    SceneObject* slot = MakeRect(root.get(), n, kCenter,
                                 {firstMark + kMarkSpacing * static_cast<float>(i), kMarksY},
                                 {kMarkSize, kMarkSize});
    AddImage(slot, "diff_mark", kOutline);
    SceneObject* lit = MakeRect(slot, n + "Check", kCenter, {0, 0}, {kMarkSize, kMarkSize});
    AddImage(lit, "check", accent);
    lit->SetActive(false);
    progress->litMarks.emplace_back(lit);
  }

  SceneObject* hint = MakeRect(root.get(), "Hint", kCenter, {0, kHintY}, {980, 100});
  AddText(hint, Tr("difference.hint"), kBodySize, kTextSecondary);

  for (int i = 0; i < static_cast<int>(levels.rows.size()); ++i)
    game->itemList.emplace_back(BuildRow(root.get(), i, levels));
  PlaceGameTitle(title, 180);
  PlaceGameHint(hint, 260, 220 + kLevelCaptionHeight);
  GroupBoard(root.get(), {"Background", "Title", "LevelCaption", "Hint"}, {0, 0}, {1080, 1700});
  return root;
}

}  // namespace

void RegisterDifferenceTemplates(Scene& scene) {
  // The whole picture set is one file.
  kit::RegisterLevelTemplates(
      scene, GameType::Demo,
      kit::ReadLevelFile<DifferenceLevels>(DifferenceLevelsPath(), ReadDifferenceLevels),
      [](const std::string&, const auto& levels, size_t) {
        return BuildDifference(levels.front());
      },
      kit::BandPlay::FirstLevel);
}

}  // namespace tb
