// Builds the menu in the house style: a portrait phone's column of rows, or on a landscape
// screen a column at the left beside the tiles.
#include "content/scene/menu_screen.h"

#include <array>
#include <string>

#include "content/kit/shape_layout.h"
#include "content/kit/ui_kit.h"
#include "content/scene/screen_kit.h"
#include "content/scene/tile_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "shell/game_data.h"
#include "shell/locked_tile_nudge.h"
#include "shell/progress.h"
#include "shell/relays.h"
#include "shell/save_controller.h"
#include "shell/tile_lock.h"

namespace tb {

using namespace kit;

namespace {

std::string TileKey(const GameInfo& e) {
  return std::string("game.") + e.code + ".tile";
}

constexpr float kCell = 300;
constexpr float kGap = 30;
constexpr float kRowGap = 40;    // room for the Bonus badge standing over a tile's top edge
constexpr float kGridTop = 400;  // from the top edge of the screen
// Landscape: the title, the counts and the hint stand in a column at the left, the tiles beside it.
constexpr float kColumn = 490;
constexpr float kColumnRight = kEdge + kColumn + 40;  // the tiles' left edge
constexpr Vec2 kColumnPivot{0, 1};                    // column items hang from their top left

// Placed as built on a portrait screen, `top` units under the top edge of the left column on a
// landscape one.
void PlaceInColumn(SceneObject* o, float top, Vec2 size, float left = 0) {
  PlaceByShape(o, Placement::Of(*o->GetComponent<RectTransform>()),
               Placement::At(kTopLeft, {kEdge + left, -top}, size, kColumnPivot));
}

const Color kUnlit{1, 1, 1, 0.22f};

// A game's tile: a face (drawn first: tile, icon, name and the difficulty lights) and on top of
// it the button itself, a clear hit area whose first child is the lock overlay, so the overlay
// covers the face while the game is locked.
SceneObject* MakeTile(SceneObject* grid, const GameInfo& e,
                      const std::shared_ptr<AudioClip>& click) {
  const std::string key = e.code;
  // A word over the tile's top edge: what kind of game it is (the extra game is the bonus).
  const char* badge = e.counted ? nullptr : "menu.bonus";
  // The cell the grid places (taller than wide on a tall phone); the face and the button fill it.
  SceneObject* cell = MakeRect(grid, key + "Tile", kCenter, {0, 0}, {kCell, kCell});
  SceneObject* face = MakeStretched(cell, key + "Face");
  Image* tile = AddImage(face, "button", AccentFor(static_cast<int>(e.type)));
  // Placed by the tile's TileLayout for the words it holds.
  const float titleFont = kCaptionSize;
  SceneObject* icon = MakeRect(face, "Icon", kCenter, {0, 40}, {160, 160});
  AddImage(icon, e.icon);
  SceneObject* name = MakeRect(face, "Title", kBottom, {0, 58}, {280, 50});
  Text* nameText =
      AddText(name, Tr(TileKey(e)), titleFont, TextOn(AccentFor(static_cast<int>(e.type))), true);
  SceneObject* lights = MakeRect(face, "Lights", kBottom, {0, 22}, {160, 44});
  std::array<Image*, 3> light{};
  for (int d = 0; d < 3; ++d) {
    SceneObject* l = MakeRect(lights, std::string("Light") + std::to_string(d + 1), kCenter,
                              {(d - 1) * 52.0f, 0}, {44, 44});
    light[static_cast<size_t>(d)] = AddImage(l, "star", kUnlit);
  }

  SceneObject* b = MakeStretched(cell, key);
  AddImage(b, "", Color::Clear(), true);
  auto* button = b->AddComponent<Button>();
  button->targetGraphic = tile;
  button->SetEnabled(false);  // locked until the play count unlocks it
  auto* starter = b->AddComponent<GameStarter>();
  starter->GameToStart = e.type;
  AddClickSound(button, click);
  button->onClick.AddAuthored(starter, &GameStarter::OnClick);
  auto* holder = b->AddComponent<DiffHolder>();
  holder->relaxImage = light[0];
  holder->hardImage = light[1];
  holder->impossibleImage = light[2];

  // The overlay dims the face and stacks, top to bottom: its small padlock, the number of
  // wins still needed over "more wins", and the game's name, bright again, exactly over the
  // face's own title, so a locked game still says what it is and nothing overlaps.
  SceneObject* lock = MakeStretched(b, "Lock");
  AddImage(lock, "lock_overlay");
  auto* parts = b->AddComponent<TileLock>();
  parts->overlay = lock;
  SceneObject* remaining = MakeRect(lock, "Remaining", kCenter, {0, 10}, {200, 52});
  parts->remaining = AddText(remaining, "", kButtonSize, kTextPrimary, true);
  SceneObject* caption = MakeRect(lock, "Caption", kCenter, {0, -38}, {280, 40});
  parts->caption =
      AddText(caption, e.counted ? Tr("menu.tile.moreWins.other") : Tr("menu.tile.finishStory"),
              kCaptionSize, kTextSecondary);
  // A tap while locked starts nothing; the tile shakes and its caption flashes a warm yellow,
  // bright on the dark overlay whatever the tile's colour.
  auto* nudge = b->AddComponent<LockedTileNudge>();
  nudge->button = button;
  nudge->shaken = {face->GetComponent<RectTransform>(), b->GetComponent<RectTransform>()};
  nudge->flashed = {parts->remaining, parts->caption};
  nudge->flashColor = Color::Hex("#F9CA24");
  SceneObject* lockedName = MakeRect(lock, "Name", kBottom, {0, 58}, {280, 50});
  AddText(lockedName, Tr(TileKey(e)), titleFont, kTextPrimary, true);
  auto* layout = cell->AddComponent<TileLayout>();
  layout->name = nameText;
  layout->remaining = parts->remaining;
  layout->icon = icon->GetComponent<RectTransform>();
  layout->title = name->GetComponent<RectTransform>();
  layout->lockedName = lockedName->GetComponent<RectTransform>();
  layout->count = remaining->GetComponent<RectTransform>();
  layout->caption = caption->GetComponent<RectTransform>();
  layout->Place(true);
  if (badge) {
    // Astride the top edge, in front of the lock overlay too (a locked bonus still says so), and
    // clear of the tile above it.
    SceneObject* badgeObj = MakeRect(b, "Badge", kTop, {0, 0}, {190, 56});
    AddImage(badgeObj, "pill", kTextPrimary);
    MakeLabel(badgeObj, "Text", Tr(badge), kCaptionSize, kBackground, true);
  }
  return b;
}

}  // namespace

MenuScreen BuildMenuScreen(const std::shared_ptr<AudioClip>& click) {
  MenuScreen screen;
  screen.canvas = MakeShapedCanvas("MainCanvas", 0);
  SceneObject* menu = screen.canvas.get();
  AddImage(MakeStretched(menu, "Background"), "", kBackground);
  SceneObject* logo = MakeRect(menu, "Logo", kTopLeft, {kEdge, -kEdge}, {150, 150});
  logo->GetComponent<RectTransform>()->pivot = {0, 1};
  AddImage(logo, "logo");
  // The top bar: the logo, the title between it and the two buttons, the gear and the speaker.
  // In landscape the title goes under the three, in the column.
  constexpr float kBarButton = 136, kBarGap = 28;  // 9 px apart on a small phone
  constexpr float kTitleLeft = kEdge + 150 + kBarGap;
  constexpr float kTitleRight = Canvas::kReferenceWidth - kEdge - 2 * kBarButton - 2 * kBarGap;
  SceneObject* title =
      MakeRect(menu, "Title", kTopLeft, {(kTitleLeft + kTitleRight) / 2, -kEdge - 75},
               {kTitleRight - kTitleLeft, 120});
  PlaceInColumn(title, kEdge + 170, {kColumn, 120});
  AddText(title, Tr("app.title"), kTitleSize, kTextPrimary, true);

  // Mute toggle: on means muted.
  SceneObject* muteObj = MakeRect(menu, "Mute", kTopRight, {-kEdge - kBarButton / 2, -kEdge - 75},
                                  {kBarButton, kBarButton});
  PlaceInColumn(muteObj, kEdge + 7, {kBarButton, kBarButton}, kColumn - kBarButton);
  AddImage(muteObj, "button", kPanel, true);
  SceneObject* soundOn = MakeStretched(muteObj, "SoundOn", 27, 27, 27, 27);
  AddImage(soundOn, "sound_on", kTextPrimary);
  SceneObject* soundOff = MakeStretched(muteObj, "SoundOff", 27, 27, 27, 27);
  AddImage(soundOff, "sound_off", kTextPrimary);
  soundOff->SetActive(false);
  screen.mute = muteObj->AddComponent<Toggle>();
  screen.mute->graphic = soundOff;
  Ref<SceneObject> soundOnRef(soundOn);
  screen.mute->onValueChanged.AddAuthored([soundOnRef](bool on) { Show(soundOnRef, !on); });

  // The settings gear, left of the speaker.
  screen.settings =
      MakeIconButton(menu, "SettingsGear", "settings_gear", kTopRight,
                     {-kEdge - kBarButton - kBarGap - kBarButton / 2, -kEdge - 75}, kBarButton);
  PlaceInColumn(screen.settings->GameObject(), kEdge + 7, {kBarButton, kBarButton},
                kColumn - 2 * kBarButton - kBarGap);
  AddClickSound(screen.settings, click);

  // Stats row: games won and the story progress (tappable).
  SceneObject* stats = MakeRect(menu, "Stats", kTop, {-225, -kEdge - 250}, {420, 150});
  PlaceInColumn(stats, kEdge + 320, {kColumn, 150});
  AddImage(stats, "panel");
  SceneObject* wonLabel = MakeRect(stats, "WonLabel", kCenter, {0, 38}, {380, 50});
  AddText(wonLabel, Tr("menu.gamesWon"), kCaptionSize, kTextSecondary);
  SceneObject* playCount = MakeRect(stats, "PlayCount", kCenter, {0, -25}, {380, 80});
  screen.playCount = AddText(playCount, "0", kButtonSize + 12, kTextPrimary, true);

  SceneObject* progressObj = MakeRect(menu, "Progress", kTop, {225, -kEdge - 250}, {420, 150});
  PlaceInColumn(progressObj, kEdge + 500, {kColumn, 150});
  AddImage(progressObj, "panel", Color::White(), true);
  auto* progressButton = progressObj->AddComponent<Button>();
  AddClickSound(progressButton, click);
  SceneObject* storyLabel = MakeRect(progressObj, "StoryLabel", kCenter, {0, 38}, {380, 50});
  AddText(storyLabel, Tr("menu.story"), kCaptionSize, kTextSecondary);
  SceneObject* progressText = MakeRect(progressObj, "ProgressText", kCenter, {0, -25}, {380, 80});
  screen.progressDisplay = progressObj;
  screen.progressText = AddText(progressText, "0/" + std::to_string(Progress::kGoal),
                                kButtonSize + 12, kTextPrimary, true);

  // Game tiles in the list's order, in rows of three on a portrait screen, kGridTop from the top;
  // on a landscape one they take the width beside the column.
  SceneObject* grid = menu->CreateChild("Tiles");
  constexpr int kRows = (GameData::kGameTypeCount + 2) / 3;
  // On a portrait screen the grid takes the room between the counts and the hint: exactly its
  // rows on the reference screen; a taller phone's extra height makes the tiles taller.
  const Vec2 portraitGrid{3 * kCell + 2 * kGap + kGap, kRows * kCell + (kRows - 1) * kRowGap};
  const float sides = (Canvas::kReferenceWidth - portraitGrid.x) / 2;
  PlaceByShape(grid,
               Placement::Stretched(sides, Canvas::kReferenceHeight - kGridTop - portraitGrid.y,
                                    sides, kGridTop),
               Placement::Stretched(kColumnRight, kEdge, kEdge, kEdge));
  auto* reflow = grid->AddComponent<GridReflow>();
  reflow->cell = {kCell, kCell};
  reflow->gap = {kGap, kRowGap};
  reflow->maxCellHeight = kCell * 1.3f;
  // Rows of four at most, so the short last row sits between the tiles above it (the Bonus
  // badge over its top edge clear of them) and every tile keeps its size.
  reflow->maxColumns = 4;
  for (const GameInfo& e : kGames) {
    SceneObject* b = MakeTile(grid, e, click);
    screen.tiles.push_back(b);
    if (!e.counted)
      screen.extraTile = b;
  }
  reflow->Reflow(true);

  // Hints shown before and after the story ends.
  screen.oldHint = MakeRect(menu, "HintOld", kBottom, {0, kEdge + 80}, {980, 120});
  PlaceInColumn(screen.oldHint, kEdge + 700, {kColumn, 240});
  AddText(screen.oldHint, Tr("menu.storyHint", {}, {{"count", CountKey(Progress::kGoal)}}),
          kBodySize, kTextSecondary);
  screen.newHint = MakeRect(menu, "HintNew", kBottom, {0, kEdge + 80}, {980, 120});
  PlaceInColumn(screen.newHint, kEdge + 700, {kColumn, 240});
  AddText(screen.newHint, Tr("menu.storyDone"), kBodySize, kPositive, true);
  screen.newHint->SetActive(false);
  return screen;
}

}  // namespace tb
