// Builds the main scene: the shell's services, then each screen from its own builder, wired to
// the services and to each other here.
#include "content/scene/main_scene.h"

#include <optional>
#include <string>
#include <utility>

#include "content/howto/how_to_loader.h"
#include "content/scene/difficulty_screen.h"
#include "content/scene/game_screen.h"
#include "content/scene/hint_layer.h"
#include "content/scene/leave_screen.h"
#include "content/scene/menu_screen.h"
#include "content/scene/pause_layers.h"
#include "content/scene/result_screens.h"
#include "content/scene/screen_kit.h"
#include "content/scene/settings_screen.h"
#include "content/scene/story_screens.h"
#include "content/scene/turn_screen.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/scene.h"
#include "engine/i18n/string_table.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "shell/audio_controller.h"
#include "shell/back_key_handler.h"
#include "shell/catalogue.h"
#include "shell/game_controller.h"
#include "shell/how_to_card.h"
#include "shell/leave_confirm.h"
#include "shell/progress.h"
#include "shell/relays.h"
#include "shell/save_controller.h"
#include "shell/settings.h"
#include "shell/time_controller.h"
#include "shell/turn_phone.h"

namespace tb {

MainSceneFiles ReadMainSceneFiles() {
  EnsureStrings();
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
  auto* leave = services->CreateChild("Leave")->AddComponent<LeaveConfirm>();
  auto* turn = services->CreateChild("TurnPhone")->AddComponent<TurnPhone>();
  // After the audio service: its creation step hands the saved switches to the audio pools.
  auto* settings = services->CreateChild("Settings")->AddComponent<SettingsController>();

  // ---- screens ------------------------------------------------------------------------------
  MenuScreen menu = BuildMenuScreen(click);
  DifficultyScreen difficulty = BuildDifficultyScreen(click);
  GameScreen gameScreen = BuildGameScreen(click);
  WinScreen win = BuildWinScreen(click);
  FailScreen fail = BuildFailScreen(click);
  LockedScreen locked = BuildLockedScreen(click);
  StoryScreens story = BuildStoryScreens(click);
  SettingsScreen settingsScreen = BuildSettingsScreen(click);
  auto pausedCanvas = BuildPausedLayer(timer);
  const Ref<SceneObject> menuRef(menu.canvas.get());

  // ---- the menu: mute, play count, progress and the game tiles ------------------------------
  Toggle* mute = menu.mute;
  mute->onValueChanged.AddAuthored([mute](bool) {
    if (AudioController* a = AudioController::Instance())
      a->SetMute(mute);
  });
  audio->toggleButton = mute;
  save->PlayCountText = menu.playCount;
  auto* progress = menu.progressDisplay->AddComponent<Progress>();
  progress->uiText = menu.progressText;
  progress->games = CountedGames(catalogue);
  save->progressUI = progress;
  for (SceneObject* tile : menu.tiles)
    save->readyButtons.push_back(tile);
  progress->DemoObject = menu.extraTile;
  progress->Old.push_back(menu.oldHint);
  progress->New.push_back(menu.newHint);
  progress->startStoryCanvas = story.start->GetComponent<Canvas>();
  progress->endStoryCanvas = story.end->GetComponent<Canvas>();

  // ---- settings: opened by the gear, closed by Back --------------------------------------
  const Ref<SceneObject> settingsRef(settingsScreen.canvas.get());
  const Ref<SceneObject> confirmRef(settingsScreen.confirm);
  settings->music = settingsScreen.music;
  settings->effects = settingsScreen.effects;
  settings->reduceMotion = settingsScreen.reduceMotion;
  settings->languageName = settingsScreen.languageName;
  settings->textsRoot = root.get();
  settingsScreen.music->onValueChanged.AddAuthored(settings, &SettingsController::SetMusic);
  settingsScreen.effects->onValueChanged.AddAuthored(settings, &SettingsController::SetEffects);
  settingsScreen.reduceMotion->onValueChanged.AddAuthored(settings,
                                                          &SettingsController::SetReduceMotion);
  settingsScreen.language->onClick.AddAuthored(settings, &SettingsController::NextLanguage);
  menu.settings->onClick.AddAuthored([settingsRef]() { Show(settingsRef, true); });
  settingsScreen.back->onClick.AddAuthored([settingsRef]() { Show(settingsRef, false); });
  settingsScreen.reset->onClick.AddAuthored([confirmRef]() { Show(confirmRef, true); });
  settingsScreen.cancelReset->onClick.AddAuthored([confirmRef]() { Show(confirmRef, false); });
  const Ref<SettingsController> settingsRefs(settings);
  settingsScreen.confirmReset->onClick.AddAuthored([settingsRefs, confirmRef]() {
    if (SettingsController* s = settingsRefs.Get())
      s->ResetProgress();
    Show(confirmRef, false);
  });
  back->settingsScreen = settingsScreen.canvas.get();
  back->settingsConfirm = settingsScreen.confirm;

  // ---- difficulty choice --------------------------------------------------------------------
  const Ref<SceneObject> difRef(difficulty.canvas.get());
  difficulty.back->onClick.AddAuthored([difRef, menuRef]() {
    Show(difRef, false);
    Show(menuRef, true);
  });

  // ---- the game's layer: back, close, "?", the countdown and the how-to card ----------------
  // Leaving a run the player has started asks first.
  gameScreen.back->onClick.AddAuthored(leave, &LeaveConfirm::RequestBackToMenu);
  gameScreen.close->onClick.AddAuthored(leave, &LeaveConfirm::RequestClose);
  gameScreen.help->onClick.AddAuthored(howTo, &HowToCard::ShowForCurrentGame);
  timer->baseImage = gameScreen.countdownBase;
  timer->minutesText = gameScreen.minutes;
  timer->secondsText = gameScreen.seconds;
  // Time running out ends the game as lost.
  timer->OnTimeCountFinished.AddAuthored(game, &GameController::OnFail);
  // The countdown starts when the game appears.
  auto* remote = gameScreen.canvas->AddComponent<RemoteTimer>();
  auto* shown = gameScreen.canvas->AddComponent<EnableEvent>();
  shown->OnEnableEvent.AddAuthored(remote, &RemoteTimer::OnClick);
  // A game opened for the first time is explained first.
  shown->OnEnableEvent.AddAuthored(howTo, &HowToCard::OnGameShown);
  // Drawn in this order: a hint's marks over the board, "turn your phone" over both (a board the
  // screen's shape cannot hold waits under it), the card and the question before leaving over
  // everything.
  BuildHintLayer(gameScreen, win, game, click);
  Button* turnBack = BuildTurnPhoneLayer(gameScreen.canvas.get(), turn, click);
  turnBack->onClick.AddAuthored(leave, &LeaveConfirm::RequestBackToMenu);
  BuildHowToLayer(gameScreen.canvas.get(), howTo, std::move(howToPages), click);
  BuildLeaveLayer(gameScreen.canvas.get(), gameScreen.bar, leave, click);
  gameScreen.canvas->SetActive(false);

  // ---- the end of a run ---------------------------------------------------------------------
  win.next->onClick.AddAuthored(game, &GameController::BackToMain);
  fail.next->onClick.AddAuthored(game, &GameController::BackToMain);
  // A game may put its own words and picture on the fail screen (which picture was the odd one).
  game->FailText = fail.body;
  game->FailPicture = fail.picture;
  const Ref<SceneObject> lockedRef(locked.canvas.get());
  locked.ok->onClick.AddAuthored([lockedRef, menuRef]() {
    Show(lockedRef, false);
    Show(menuRef, true);
  });
  // Shown at a game's end the story end hides the menu, so closing it brings the menu back.
  story.endClose->onClick.AddAuthored([menuRef]() { Show(menuRef, true); });

  game->MainCanvas = menu.canvas.get();
  game->DifficultyCanvas = difficulty.canvas.get();
  game->GameCanvas = gameScreen.canvas.get();
  game->WinCanvas = win.canvas.get();
  game->FailCanvas = fail.canvas.get();
  game->LockedCanvas = locked.canvas.get();
  game->StoryEndCanvas = story.end->GetComponent<Canvas>();

  back->overlays = {story.intro->GetComponent<Canvas>(), story.end->GetComponent<Canvas>(),
                    story.start->GetComponent<Canvas>()};

  for (auto* c : {&menu.canvas, &difficulty.canvas, &gameScreen.canvas, &win.canvas, &fail.canvas,
                  &locked.canvas, &story.start, &story.end, &story.intro, &settingsScreen.canvas,
                  &pausedCanvas})
    root->AddChild(std::move(*c));
  return root;
}

}  // namespace tb
