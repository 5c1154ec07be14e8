// Builds the main scene in the house style for a portrait phone (1080 x 1920 reference).
#include "content/scene/main_scene.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "content/howto/how_to_loader.h"
#include "content/kit/ui_kit.h"
#include "content/scene/pause_layers.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "shell/audio_controller.h"
#include "shell/back_key_handler.h"
#include "shell/catalogue.h"
#include "shell/game_controller.h"
#include "shell/how_to_card.h"
#include "shell/progress.h"
#include "shell/relays.h"
#include "shell/save_controller.h"
#include "shell/tap_guard.h"
#include "shell/tile_lock.h"
#include "shell/time_controller.h"

namespace tb {

using namespace kit;

namespace {

constexpr float kCell = 300;
constexpr float kGap = 30;
constexpr float kGridTop = 400;  // from the top edge of the screen

const Color kUnlit{1, 1, 1, 0.22f};
const Color kDim{0.06f, 0.08f, 0.13f, 0.82f};

// Every button of the app plays the click through the audio service.
void AddClickSound(Button* b, const std::shared_ptr<AudioClip>& click) {
  b->onClick.AddAuthored([click]() {
    if (AudioController* audio = AudioController::Instance())
      audio->TriggerSfx(click, 1, false);
  });
}

// A panel with a title, a body text and room for buttons at the bottom, centred `raise` units
// above the screen's centre.
SceneObject* MakeDialog(SceneObject* canvas, const std::string& title, const std::string& body,
                        float height, const std::string& picture = "", float raise = 0) {
  SceneObject* dim = MakeStretched(canvas, "Dim");
  AddImage(dim, "", kDim, true);  // takes taps meant for what lies behind
  SceneObject* panel = MakeRect(canvas, "Panel", kCenter, {0, raise}, {900, height});
  AddImage(panel, "panel");
  float y = height / 2 - 60;
  if (!picture.empty()) {
    SceneObject* pic = MakeRect(panel, "Picture", kTop, {0, -40}, {360, 270});
    pic->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    AddImage(pic, picture);
    y -= 290;
  }
  SceneObject* t = MakeRect(panel, "Title", kCenter, {0, y - 40}, {820, 110});
  AddText(t, title, kTitleSize, kTextPrimary, true);
  SceneObject* b = MakeRect(panel, "Body", kCenter, {0, y - 230}, {780, 260});
  AddText(b, body, kBodySize, kTextSecondary);
  return panel;
}

void Show(const Ref<SceneObject>& o, bool on) {
  if (o)
    o->SetActive(on);
}

}  // namespace

MainSceneFiles ReadMainSceneFiles() {
  return {LoadCatalogue(ContentPath("catalogue")), LoadHowToCards(HowToCardsPath())};
}

void RegisterMainScene(Scene& scene) {
  auto ahead = std::make_shared<std::optional<MainSceneFiles>>(ReadMainSceneFiles());
  scene.RegisterTemplate("MainScene", [ahead](Scene&) {
    if (!ahead->has_value())
      return BuildMainScene(ReadMainSceneFiles());
    MainSceneFiles files = std::move(**ahead);
    ahead->reset();
    return BuildMainScene(std::move(files));
  });
}

std::shared_ptr<SceneObject> BuildMainScene(MainSceneFiles files) {
  auto root = SceneObject::Create("Main");
  const CatalogueRecords catalogue = std::move(files.catalogue);
  std::vector<HowToPage> howToPages = std::move(files.howToPages);
  auto click = AudioClip::Load("click");

  // ---- services ---------------------------------------------------------------------------
  SceneObject* services = root->CreateChild("Services");
  auto* game = services->CreateChild("GameController")->AddComponent<GameController>();
  game->GameDataArray = catalogue;
  game->MenuClip = AudioClip::Load("menu_music");
  auto* save = services->CreateChild("SaveController")->AddComponent<SaveController>();
  save->PrefsName = "playCount";
  auto* timer = services->CreateChild("TimeController")->AddComponent<TimeController>();
  SceneObject* audioObj = services->CreateChild("AudioController");
  SceneObject* musicPool = audioObj->CreateChild("Music");
  SceneObject* sfxPool = audioObj->CreateChild("Sfx");
  auto* musicSource = musicPool->CreateChild("MusicSource")->AddComponent<AudioSource>();
  auto* sfxSource = sfxPool->CreateChild("SfxSource")->AddComponent<AudioSource>();
  // The audio service wakes after its pools exist (it reads them in its creation step).
  auto* audio = audioObj->AddComponent<AudioController>();
  audio->MusicParentTransform = musicPool;
  audio->SfxParentTransform = sfxPool;
  audio->musicSourceList.push_back(musicSource);
  audio->sfxSourceList.push_back(sfxSource);
  auto* back = services->CreateChild("BackKey")->AddComponent<BackKeyHandler>();
  auto* howTo = services->CreateChild("HowTo")->AddComponent<HowToCard>();

  // ---- menu -------------------------------------------------------------------------------
  auto mainCanvas = MakeCanvas("MainCanvas", 0);
  SceneObject* menu = mainCanvas.get();
  AddImage(MakeStretched(menu, "Background"), "", kBackground);
  SceneObject* logo = MakeRect(menu, "Logo", kTopLeft, {kEdge, -kEdge}, {150, 150});
  logo->GetComponent<RectTransform>()->pivot = {0, 1};
  AddImage(logo, "logo");
  SceneObject* title = MakeRect(menu, "Title", kTop, {0, -kEdge - 75}, {600, 120});
  AddText(title, "Tinkerbox", kTitleSize + 12, kTextPrimary, true);

  // Mute toggle: on means muted.
  SceneObject* muteObj = MakeRect(menu, "Mute", kTopRight, {-kEdge - 75, -kEdge - 75}, {150, 150});
  AddImage(muteObj, "button", kPanel, true);
  SceneObject* soundOn = MakeStretched(muteObj, "SoundOn", 30, 30, 30, 30);
  AddImage(soundOn, "sound_on", kTextPrimary);
  SceneObject* soundOff = MakeStretched(muteObj, "SoundOff", 30, 30, 30, 30);
  AddImage(soundOff, "sound_off", kTextPrimary);
  soundOff->SetActive(false);
  auto* mute = muteObj->AddComponent<Toggle>();
  mute->graphic = soundOff;
  Ref<SceneObject> soundOnRef(soundOn);
  mute->onValueChanged.AddAuthored([soundOnRef](bool on) { Show(soundOnRef, !on); });
  mute->onValueChanged.AddAuthored([mute](bool) {
    if (AudioController* a = AudioController::Instance())
      a->SetMute(mute);
  });
  audio->toggleButton = mute;

  // Stats row: games won and the story progress (tappable).
  SceneObject* stats = MakeRect(menu, "Stats", kTop, {-225, -kEdge - 250}, {420, 150});
  AddImage(stats, "panel");
  SceneObject* wonLabel = MakeRect(stats, "WonLabel", kCenter, {0, 38}, {380, 50});
  AddText(wonLabel, "Games won", 32, kTextSecondary);
  SceneObject* playCount = MakeRect(stats, "PlayCount", kCenter, {0, -25}, {380, 80});
  save->PlayCountText = AddText(playCount, "0", kButtonSize + 12, kTextPrimary, true);

  SceneObject* progressObj = MakeRect(menu, "Progress", kTop, {225, -kEdge - 250}, {420, 150});
  AddImage(progressObj, "panel", Color::White(), true);
  auto* progressButton = progressObj->AddComponent<Button>();
  AddClickSound(progressButton, click);
  SceneObject* storyLabel = MakeRect(progressObj, "StoryLabel", kCenter, {0, 38}, {380, 50});
  AddText(storyLabel, "Story  \xE2\x96\xB8", 32, kTextSecondary);
  SceneObject* progressText = MakeRect(progressObj, "ProgressText", kCenter, {0, -25}, {380, 80});
  auto* progress = progressObj->AddComponent<Progress>();
  progress->uiText = AddText(progressText, "0/" + std::to_string(Progress::kGoal), kButtonSize + 12,
                             kTextPrimary, true);
  progress->games = CountedGames(catalogue);
  save->progressUI = progress;

  // Game buttons in a 3-column grid. Each game has a face (drawn first: tile, icon, name and the
  // difficulty lights) and on top of it the button itself, a clear hit area whose first child is
  // the lock overlay, so the overlay covers the face while the game is locked.
  constexpr int kColumns = 3;
  constexpr int kTiles = GameData::kGameTypeCount;
  // A last row with fewer tiles is centred.
  constexpr int kLastRowStart = (kTiles - 1) / kColumns * kColumns;
  constexpr float kLastRowShift = (kColumns - (kTiles - kLastRowStart)) * (kCell + kGap) / 2;
  for (int i = 0; i < kTiles; ++i) {
    const GameInfo& e = kGames[i];
    int col = i % kColumns, row = i / kColumns;
    // Placed from the screen's centre: on the reference screen the grid starts kGridTop from the
    // top, and a taller phone shares its extra height above and below the grid.
    Vec2 pos{(col - 1) * (kCell + kGap),
             Canvas::kReferenceHeight / 2 - kGridTop - row * (kCell + kGap) - kCell / 2};
    if (i >= kLastRowStart)
      pos.x += kLastRowShift;
    const int typeValue = static_cast<int>(e.type);
    const std::string key = e.code;
    // A word over the tile's top edge: what kind of game it is (the extra game is the bonus).
    const char* badge = e.counted ? nullptr : "Bonus";

    SceneObject* face = MakeRect(menu, key + "Face", kCenter, pos, {kCell, kCell});
    Image* tile = AddImage(face, "button", AccentFor(typeValue));
    // A long name takes two lines under a smaller icon.
    const bool longTitle = std::string(e.tile).size() > 12;
    const Vec2 titleAt{0, longTitle ? 60.0f : 58.0f};
    const Vec2 titleSize{280, longTitle ? 76.0f : 50.0f};
    const float titleFont = 34;
    SceneObject* icon = MakeRect(face, "Icon", kCenter, {0, longTitle ? 76.0f : 40.0f},
                                 longTitle ? Vec2{116, 116} : Vec2{160, 160});
    AddImage(icon, e.icon);
    SceneObject* name = MakeRect(face, "Title", kBottom, titleAt, titleSize);
    AddText(name, e.tile, titleFont, kTextPrimary, true);
    SceneObject* lights = MakeRect(face, "Lights", kBottom, {0, 22}, {160, 44});
    std::array<Image*, 3> light{};
    for (int d = 0; d < 3; ++d) {
      SceneObject* l = MakeRect(lights, std::string("Light") + std::to_string(d + 1), kCenter,
                                {(d - 1) * 52.0f, 0}, {44, 44});
      light[static_cast<size_t>(d)] = AddImage(l, "star", kUnlit);
    }

    SceneObject* b = MakeRect(menu, key, kCenter, pos, {kCell, kCell});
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
    // Over a two-line name the number and its caption move up to stay clear of it.
    SceneObject* remaining = MakeRect(lock, "Remaining", kCenter, {0, longTitle ? 44.0f : 10.0f},
                                      {200, longTitle ? 44.0f : 52.0f});
    parts->remaining = AddText(remaining, "", kButtonSize, kTextPrimary, true);
    SceneObject* caption =
        MakeRect(lock, "Caption", kCenter, {0, longTitle ? 4.0f : -34.0f}, {280, 32});
    parts->caption =
        AddText(caption, e.counted ? "more wins" : "finish the story", 26, kTextSecondary);
    SceneObject* lockedName = MakeRect(lock, "Name", kBottom, titleAt, titleSize);
    AddText(lockedName, e.tile, titleFont, kTextPrimary, true);
    if (badge) {
      // Over the top edge, in front of the lock overlay too: a locked bonus still says so.
      SceneObject* badgeObj = MakeRect(b, "Badge", kTop, {0, 28}, {190, 56});
      AddImage(badgeObj, "pill", kTextPrimary);
      MakeLabel(badgeObj, "Text", badge, 34, kBackground, true);
    }
    save->readyButtons.push_back(b);
    if (!e.counted)
      progress->DemoObject = b;
  }

  // Hints shown before and after the story ends.
  SceneObject* oldHint = MakeRect(menu, "HintOld", kBottom, {0, kEdge + 80}, {980, 120});
  AddText(oldHint, "Win " + CountWord(Progress::kGoal) + " different games to finish the story.",
          kBodySize, kTextSecondary);
  SceneObject* newHint = MakeRect(menu, "HintNew", kBottom, {0, kEdge + 80}, {980, 120});
  AddText(newHint, "Story complete! The bonus game is open.", kBodySize, kPositive, true);
  newHint->SetActive(false);
  progress->Old.push_back(oldHint);
  progress->New.push_back(newHint);

  Ref<SceneObject> menuRef(menu);

  // ---- difficulty choice ------------------------------------------------------------------
  auto difficultyCanvas = MakeCanvas("DifficultyCanvas", 5);
  SceneObject* dif = difficultyCanvas.get();
  Ref<SceneObject> difRef(dif);
  AddImage(MakeStretched(dif, "Background"), "", kBackground, true);
  SceneObject* difTitle = MakeRect(dif, "Title", kTop, {0, -kEdge - 200}, {900, 120});
  AddText(difTitle, "Choose a difficulty", kTitleSize, kTextPrimary, true);
  struct DifEntry {
    DifficultyType d;
    const char* name;
    const char* label;
    const char* hint;
    const char* color;
  };
  const DifEntry difs[] = {
      {DifficultyType::Relax, "Relax", "Relax", "Take your time", "#6AB04C"},
      {DifficultyType::Hard, "Hard", "Hard", "Beat the clock", "#F0932B"},
      {DifficultyType::Impossible, "Impossible", "Impossible", "A very tight clock", "#EB4D4B"},
  };
  for (int i = 0; i < 3; ++i) {
    const DifEntry& d = difs[i];
    Button* b = MakeButton(dif, d.name, d.label, kCenter, {0, 260.0f - i * 280.0f}, {760, 220},
                           Color::Hex(d.color));
    // The label sits high in the button to leave a line for the hint.
    b->GameObject()->FindChild("Label")->GetComponent<RectTransform>()->Stretch(0, 70, 0, 0);
    SceneObject* hint = MakeRect(b->GameObject(), "Hint", kBottom, {0, 50}, {700, 50});
    AddText(hint, d.hint, 32, kTextPrimary);
    auto* sel = b->GameObject()->AddComponent<DifficultySelector>();
    sel->Difficulty = d.d;
    AddClickSound(b, click);
    b->onClick.AddAuthored(sel, &DifficultySelector::OnClick);
  }
  Button* difBack =
      MakeButton(dif, "DifficultyBack", "Back", kBottom, {0, kEdge + 160}, {420, 150}, kPanel);
  AddClickSound(difBack, click);
  difBack->onClick.AddAuthored([difRef, menuRef]() {
    Show(difRef, false);
    Show(menuRef, true);
  });
  dif->SetActive(false);

  // ---- in-game bar: back, close and the countdown -------------------------------------------
  auto gameCanvas = MakeCanvas("GameCanvas", 20);
  SceneObject* bar = MakeRect(gameCanvas.get(), "Bar", kTop, {0, 0}, {1080, kTopBar});
  bar->GetComponent<RectTransform>()->anchorMin = {0, 1};
  bar->GetComponent<RectTransform>()->anchorMax = {1, 1};
  bar->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  bar->GetComponent<RectTransform>()->sizeDelta = {0, kTopBar};
  AddImage(bar, "", kPanel);
  Button* backButton =
      MakeIconButton(bar, "Back", "back_arrow", {0, 0.5f}, {kEdge + 70, -10}, 140, kOutline);
  backButton->GameObject()->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  AddClickSound(backButton, click);
  backButton->onClick.AddAuthored(game, &GameController::BackToMain);
  Button* closeButton =
      MakeIconButton(bar, "Close", "close_x", {1, 0.5f}, {-kEdge - 70, -10}, 140, kOutline);
  AddClickSound(closeButton, click);
  closeButton->onClick.AddAuthored(game, &GameController::CloseGame);
  AddHowToButton(bar, howTo, click);
  // Centred between the back button and the "?" button.
  SceneObject* clock = MakeRect(bar, "Countdown", kCenter, {-85, -10}, {400, 130});
  timer->baseImage = AddImage(clock, "pill", kBackground);
  SceneObject* clockIcon = MakeRect(clock, "Icon", kCenter, {-125, 0}, {64, 64});
  AddImage(clockIcon, "timer", kTextSecondary);
  // mm:ss around a fixed colon, so the digits never shift.
  SceneObject* minutes = MakeRect(clock, "Minutes", kCenter, {-10, 0}, {110, 100});
  timer->minutesText =
      AddText(minutes, "00", kButtonSize + 8, Color::White(), true, TextAlign::Right);
  SceneObject* colon = MakeRect(clock, "Colon", kCenter, {60, 4}, {30, 100});
  AddText(colon, ":", kButtonSize + 8, kTextPrimary, true);
  SceneObject* seconds = MakeRect(clock, "Seconds", kCenter, {130, 0}, {110, 100});
  timer->secondsText =
      AddText(seconds, "00", kButtonSize + 8, Color::White(), true, TextAlign::Left);
  clock->SetActive(false);
  // Time running out ends the game as lost.
  timer->OnTimeCountFinished.AddAuthored(game, &GameController::OnFail);
  // The countdown starts when the game appears.
  auto* remote = gameCanvas->AddComponent<RemoteTimer>();
  auto* shown = gameCanvas->AddComponent<EnableEvent>();
  shown->OnEnableEvent.AddAuthored(remote, &RemoteTimer::OnClick);
  // A game opened for the first time is explained first.
  shown->OnEnableEvent.AddAuthored(howTo, &HowToCard::OnGameShown);
  BuildHowToLayer(gameCanvas.get(), howTo, std::move(howToPages), click);
  gameCanvas->SetActive(false);

  // ---- win ----------------------------------------------------------------------------------
  auto winCanvas = MakeCanvas("WinCanvas", 30);
  // For the reveal's first moment the blocker only takes taps: the solved board is seen as it is.
  SceneObject* blocker = MakeStretched(winCanvas.get(), "Blocker");
  AddImage(blocker, "", Color::Clear(), true);
  SceneObject* winUi = MakeStretched(winCanvas.get(), "WinUI");
  SceneObject* winPanel =
      MakeDialog(winUi, "Puzzle solved!",
                 "Nicely done. Your win is saved and counts toward new games.", 900, "trophy");
  Button* winContinue =
      MakeButton(winPanel, "WinContinue", "Continue", kBottom, {0, 130}, {520, 150}, kPositive);
  AddClickSound(winContinue, click);
  winContinue->onClick.AddAuthored(game, &GameController::BackToMain);
  // It ignores taps for the reveal's last moment but looks ready all along.
  winContinue->disabledColor = winContinue->normalColor;
  auto* reveal = winCanvas->AddComponent<OnWinLogic>();
  reveal->BlockerUI = blocker;
  reveal->WinUI = winUi;
  reveal->Clickable = winContinue;
  winCanvas->SetActive(false);

  // ---- fail ---------------------------------------------------------------------------------
  auto failCanvas = MakeCanvas("FailCanvas", 30);
  SceneObject* failPanel =
      MakeDialog(failCanvas.get(), "Not this time",
                 "The puzzle got away. Have another go from the menu.", 900, "broken_heart");
  Button* failBack =
      MakeButton(failPanel, "FailContinue", "Menu", kBottom, {0, 130}, {520, 150}, kWarning);
  AddClickSound(failBack, click);
  failBack->onClick.AddAuthored(game, &GameController::BackToMain);
  // A game may put its own words and picture here (which picture was the odd one).
  game->FailText = failPanel->FindChild("Body")->GetComponent<Text>();
  game->FailPicture = failPanel->FindChild("Picture")->GetComponent<Image>();
  game->FailPicture->preserveAspect = true;
  failCanvas->SetActive(false);

  // ---- locked notice (once, after the first game) -------------------------------------------
  // The one-time screens sit higher than the win and fail dialogs, so their button is not where
  // the Continue that opened them was, and it ignores taps for its first half second: a quick
  // double tap cannot use them up unseen.
  constexpr float kOneTimeRaise = 280;
  auto lockedCanvas = MakeCanvas("LockedCanvas", 40);
  Ref<SceneObject> lockedRef(lockedCanvas.get());
  SceneObject* lockedPanel =
      MakeDialog(lockedCanvas.get(), "More games ahead",
                 "Locked games open as you win. Each one shows how many more wins it needs.", 900,
                 "lock", kOneTimeRaise);
  Button* lockedOk =
      MakeButton(lockedPanel, "LockedOk", "Got it", kBottom, {0, 130}, {520, 150}, kPositive);
  AddClickSound(lockedOk, click);
  lockedOk->onClick.AddAuthored([lockedRef, menuRef]() {
    Show(lockedRef, false);
    Show(menuRef, true);
  });
  lockedCanvas->AddComponent<TapGuard>()->Clickable = lockedOk;
  lockedCanvas->SetActive(false);

  // ---- story screens (switched by rendering) -----------------------------------------------
  auto makeStory = [&](const std::string& name, int sort, const std::string& heading,
                       const std::string& body, const std::string& buttonName,
                       const std::string& buttonLabel, bool rendering, float raise = 0) {
    auto c = MakeCanvas(name, sort);
    SceneObject* panel = MakeDialog(c.get(), heading, body, 980, "story_scroll", raise);
    Button* close = MakeButton(panel, buttonName, buttonLabel, kBottom, {0, 130}, {520, 150},
                               AccentFor(static_cast<int>(GameType::Demo)));
    AddClickSound(close, click);
    Canvas* canvas = c->GetComponent<Canvas>();
    close->onClick.AddAuthored([canvas]() { canvas->SetRenderingEnabled(false); });
    canvas->SetRenderingEnabled(rendering);
    return c;
  };
  auto storyStart =
      makeStory("StoryStartCanvas", 50, "The tinker's toolbox",
                "Grandpa's old toolbox is full of puzzles. Solve " + CountWord(Progress::kGoal) +
                    " different ones to find what he hid at the bottom.",
                "StoryStartClose", "Close", false);
  auto storyEnd = makeStory(
      "StoryEndCanvas", 50, "The last drawer opens",
      CountWord(Progress::kGoal, true) +
          " puzzles solved! Under the last tray lies a note: \"Keep tinkering.\" The bonus "
          "game is yours.",
      "StoryEndClose", "Wonderful", false, kOneTimeRaise + 40);
  storyEnd->AddComponent<TapGuard>()->Clickable =
      storyEnd->FindChild("StoryEndClose")->GetComponent<Button>();
  // Shown at a game's end the story end hides the menu, so closing it brings the menu back.
  storyEnd->FindChild("StoryEndClose")->GetComponent<Button>()->onClick.AddAuthored([menuRef]() {
    Show(menuRef, true);
  });
  auto storyIntro = makeStory("StoryIntroCanvas", 60, "Welcome to Tinkerbox",
                              CountWord(GameData::kGameTypeCount, true) +
                                  " little puzzles wait inside: gears, cards, locks, roads, "
                                  "mazes and more. Start with Pairs or Lock Pick; every win "
                                  "opens another.",
                              "StoryIntroStart", "Let's play", true);
  storyIntro->AddComponent<Story>();

  progress->startStoryCanvas = storyStart->GetComponent<Canvas>();
  progress->endStoryCanvas = storyEnd->GetComponent<Canvas>();

  auto pausedCanvas = BuildPausedLayer(timer);

  game->MainCanvas = menu;
  game->DifficultyCanvas = dif;
  game->GameCanvas = gameCanvas.get();
  game->WinCanvas = winCanvas.get();
  game->FailCanvas = failCanvas.get();
  game->LockedCanvas = lockedCanvas.get();
  game->StoryEndCanvas = storyEnd->GetComponent<Canvas>();

  back->overlays = {storyIntro->GetComponent<Canvas>(), storyEnd->GetComponent<Canvas>(),
                    storyStart->GetComponent<Canvas>()};

  for (auto* c : {&mainCanvas, &difficultyCanvas, &gameCanvas, &winCanvas, &failCanvas,
                  &lockedCanvas, &storyStart, &storyEnd, &storyIntro, &pausedCanvas})
    root->AddChild(std::move(*c));
  return root;
}

}  // namespace tb
