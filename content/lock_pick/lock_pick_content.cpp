// Builds and registers the lock pick game's templates, one per lock file: two lock plates of pins
// in their slots, laid out for a portrait phone, with the start patterns read from the file.
#include "content/lock_pick/lock_pick_content.h"

#include <string>

#include "content/kit/landscape_fit.h"
#include "content/kit/level_caption.h"
#include "content/kit/level_templates.h"
#include "content/kit/shape_layout.h"
#include "content/kit/ui_kit.h"
#include "content/lock_pick/lock_pick_layout.h"
#include "content/lock_pick/lock_pick_levels.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/data_asset.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/common/hint_line_place.h"
#include "games/lock_pick/lock_pick_game.h"
#include "games/lock_pick/lock_pick_hint.h"
#include "games/lock_pick/lock_pick_item.h"
#include "games/lock_pick/lock_pick_start_event.h"
#include "games/lock_pick/lock_pick_status.h"
#include "shell/game_data.h"

namespace tb {

using namespace kit;

namespace {

// In the plate's own units, from its centre; the pins' sizes come from the plate's layout.
constexpr float kPlateSlice = 175;
constexpr float kSlotY = 60;  // clear of the accent strip above and the keyhole below
constexpr Vec2 kKeyhole{0, -232};
// The plates, from the board's centre: one above the other in portrait, side by side in
// landscape; the title and the level caption hang under the top bar (in a narrow side column in
// landscape) and the message line stands at the bottom, under the plates.
constexpr float kPlateGap = 8;
constexpr float kStatusBottom = 36;
constexpr float kCaptionBottom = kTopBar + 92 + kLevelCaptionHeight;  // from the screen's top
constexpr float kStatusHeight = 110;
// Landscape: a column just wide enough for the title and the caption, each on two lines, leaves
// the plates the width two rows of touch-size pins need (48 px at 640 x 360 for five pins).
constexpr float kColumn = 260;
constexpr float kColumnTitle = 190;
constexpr float kColumnTitleSize = 50;
constexpr float kColumnCaption = 2 * kLevelCaptionHeight;
constexpr float kBoardLeft = kEdge + kColumn + kEdge / 2;
constexpr float kWideStatusBottom = kEdge / 2;
constexpr float kWideStatusHeight = 100;  // two lines
constexpr float kWidePlatesBottom = kWideStatusBottom + kWideStatusHeight + 8;

const Color kPinResting = Color::White();

// One row: a plate with a slot per pin and each pin in its slot, resting up. Returns the pins.
std::vector<Ref<SceneObject>> BuildRow(SceneObject* root, int row, const LockPickLevels& levels,
                                       SceneObject** check) {
  const std::string rowName = "Row" + std::to_string(row);
  const LockPlateLayout layout = LayOutLockPlate(levels.pinsPerRow);
  const float side = row == 1 ? -1.0f : 1.0f;
  SceneObject* plate = MakeRect(root, rowName + "Lock", kCenter, {}, layout.plateSize);
  const Vec2 narrow = layout.narrowPlateSize;
  PlaceByShape(
      plate,
      Placement::At(kCenter, {0, -side * (layout.plateSize.y + kPlateGap) / 2}, layout.plateSize),
      Placement::At(kCenter, {side * (narrow.x + kPlateGap) / 2, 0}, narrow));
  // Drawn in nine parts at its own proportions (which looks the same as one piece): the
  // software renderer mis-maps a single textured quad this large.
  Image* body = AddImage(plate, layout.bodySprite);
  body->sliced = true;
  body->sliceBorder = kPlateSlice;
  body->sliceUv = {kPlateSlice / layout.plateSize.x, kPlateSlice / layout.plateSize.y};
  std::vector<Ref<SceneObject>> pins;
  for (int i = 0; i < levels.pinsPerRow; ++i) {
    const float x = layout.PinX(levels.pinsPerRow, i);
    SceneObject* slot = MakeRect(plate, rowName + "Slot" + std::to_string(i), kCenter, {x, kSlotY},
                                 layout.slotSize);
    AddImage(slot, "pin_slot");
    // Resting up; the first move lowers the pin by the slide distance. The pin's rectangle is
    // its touch area, as wide as the pitch; the pin is drawn at its own slim proportions in it.
    SceneObject* pin = MakeRect(slot, rowName + "Pin" + std::to_string(i), kCenter,
                                {0, levels.slideDistance / 2}, {layout.hitWidth, layout.pinSize.y});
    AddImage(pin, "pin", kPinResting, true)->drawAspect = layout.pinSize.x / layout.pinSize.y;
    auto* button = pin->AddComponent<Button>();
    // Pins stay white or green while locked: a tap's slide is feedback enough.
    button->disabledColor = Color::White();
    auto* item = pin->AddComponent<LockPickItem>();
    item->distance = levels.slideDistance;
    button->onClick.AddAuthored(item, &LockPickItem::OnClick);
    pins.emplace_back(pin);
  }
  // The row's solved cue: a check over the keyhole, not only the pins' green.
  *check = MakeRect(plate, rowName + "Check", kCenter, kKeyhole, {130, 130});
  AddImage(*check, "check", kPositive);
  (*check)->SetActive(false);
  return pins;
}

std::shared_ptr<SceneObject> BuildLockPick(const LockPickLevels& levels) {
  const Color accent = AccentFor(static_cast<int>(GameType::LockPick));

  auto root = MakeShapedCanvas(levels.name, 10);
  AddImage(MakeStretched(root.get(), "Background"), "", kBackground, true);
  SceneObject* title = MakeRect(root.get(), "Title", kTop, {0, -kTopBar - 50}, {900, 90});
  AddText(title, Tr("game.LockPick.title"), kTitleSize, accent, true);
  MakeLevelCaption(root.get(), kTop, {0, -(kTopBar + 92)}, 90);

  auto* game = root->AddComponent<LockPickGame>();
  root->AddComponent<LockPickHint>()->game = game;
  game->movingAudio = AudioClip::Load("slide");
  for (const LockPickPattern& p : levels.patterns)
    game->indexList.push_back({p.indexes});
  SceneObject* check1 = nullptr;
  SceneObject* check2 = nullptr;
  game->row1Array = BuildRow(root.get(), 1, levels, &check1);
  game->row2Array = BuildRow(root.get(), 2, levels, &check2);

  // The message line: a padlock and the rule, an open check and "Unlocked!" once won, under the
  // plates (across the board's width in landscape).
  SceneObject* status =
      MakeRect(root.get(), "Status", kBottom, {0, kStatusBottom}, {960, kStatusHeight});
  status->AddComponent<HintLinePlace>();
  Placement wideStatus;
  wideStatus.anchorMin = {0, 0};
  wideStatus.anchorMax = {1, 0};
  wideStatus.pivot = {0.5f, 0};
  wideStatus.position = {(kBoardLeft - kEdge) / 2, kWideStatusBottom};
  wideStatus.size = {-(kBoardLeft + kEdge), kWideStatusHeight};
  PlaceByShape(status, Placement::At(kBottom, {0, kStatusBottom}, {960, kStatusHeight}),
               wideStatus);
  // In landscape the padlock and the open check stand under the column, in the line's row.
  const Placement underColumn =
      Placement::At({0, 0.5f}, {-(kBoardLeft - kEdge - kColumn / 2), 0}, {90, 90});
  SceneObject* locked = MakeRect(status, "LockedIcon", {0, 0.5f}, {50, 0}, {90, 90});
  PlaceByShape(locked, Placement::At({0, 0.5f}, {50, 0}, {90, 90}), underColumn);
  AddImage(locked, "lock");
  SceneObject* unlocked = MakeRect(status, "UnlockedIcon", kCenter, {-115, 0}, {90, 90});
  PlaceByShape(unlocked, Placement::At(kCenter, {-115, 0}, {90, 90}), underColumn);
  AddImage(unlocked, "check", kPositive);
  unlocked->SetActive(false);
  // The words fill the line under the plates.
  SceneObject* message = MakeRect(status, "Message", kCenter, {55, 0}, {830, kStatusHeight});
  PlaceByShape(message, Placement::At(kCenter, {55, 0}, {830, kStatusHeight}),
               Placement::Stretched(0, 0, 0, 0));
  Text* text = AddText(message, Tr("lockPick.rule"), kBodySize, kTextSecondary);
  auto* cue = status->AddComponent<LockPickStatus>();
  cue->game = game;
  cue->rowChecks = {check1, check2};
  cue->lockedLook = locked;
  cue->unlockedLook = unlocked;
  cue->message = text;
  cue->unlockedColor = kPositive;
  cue->rowClickAudio = AudioClip::Load("click");
  cue->unlockAudio = AudioClip::Load("unlock");

  // Last in the template, so it starts after every pin has taken its rectangle. The pins are
  // locked first: the start slides then unlock them as they end, so no tap can catch a pin
  // halfway through its first slide.
  auto* starter = root->CreateChild("Starter")->AddComponent<LockPickStartEvent>();
  starter->OnStartEvent.AddAuthored([game]() { game->SetClickableObjects(false); });
  starter->OnStartEvent.AddAuthored(game, &LockPickGame::StartGame);
  // The column is narrow: a smaller title keeps long words whole ("Serrures", "knacken").
  PlaceByShape(title, Placement::Of(*title->GetComponent<RectTransform>()),
               Placement::At(kTopLeft, {kEdge, -kUnderBar}, {kColumn, kColumnTitle}, {0, 1}))
      ->landscapeFontSize = kColumnTitleSize;
  SceneObject* caption = root->FindChild("LevelCaption");
  PlaceByShape(caption, Placement::Of(*caption->GetComponent<RectTransform>()),
               Placement::At(kTopLeft, {kEdge, -kUnderBar - kColumnTitle},
                             {kColumn, kColumnCaption}, {0, 1}));
  // The plates fill the room between the caption and the message line, or beside the column.
  SceneObject* play =
      GroupBoard(root.get(), {"Background", "Title", "LevelCaption", "Status"}, {0, 0}, {100, 100});
  const LockPlateLayout layout = LayOutLockPlate(levels.pinsPerRow);
  const Vec2 plate = layout.plateSize;
  const float sides = (Canvas::kReferenceWidth - plate.x) / 2;
  auto* fit = play->GetComponent<FitToParent>();
  fit->portrait = {{0, 0}, {plate.x, 2 * plate.y + kPlateGap},
                   sides,  kStatusBottom + kStatusHeight + 6,
                   sides,  kCaptionBottom + 6};
  fit->landscape = {{0, 0},     {2 * layout.narrowPlateSize.x + kPlateGap, plate.y},
                    kBoardLeft, kWidePlatesBottom,
                    kEdge,      kUnderBar};
  fit->Fit();
  // Long rows side by side do not fit a small phone held sideways: it is asked to stand up.
  const float pinWidth = layout.hitWidth;
  NeedPortraitWhereLandscapeIsTooSmall(root.get(), [fit, pinWidth](Vec2 screen) {
    const float ui = Canvas::ScaleFor(screen, true);
    return pinWidth * fit->ScaleIn(screen * (1 / ui), true) * ui;
  });
  return root;
}

}  // namespace

void RegisterLockPickTemplates(Scene& scene) {
  // One level a template: a template plays the first level of its band.
  kit::RegisterLevelTemplates(
      scene, GameType::LockPick, ReadLockPickLevelFolder(LockPickLevelsFolder()),
      [](const std::string&, const auto& levels, size_t) { return BuildLockPick(levels.front()); },
      kit::BandPlay::FirstLevel);
}

}  // namespace tb
