// GameController: the screen flow, starting games from templates, counting wins.
#include "shell/game_controller.h"

#include <nlohmann/json.hpp>

#include "engine//core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/i18n/string_table.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/audio_controller.h"
#include "shell/level_rotation.h"
#include "shell/progress.h"
#include "shell/save_controller.h"
#include "shell/shell_prefs.h"
#include "shell/tap_guard.h"
#include "shell/time_controller.h"

namespace tb {

namespace {
void Show(const Ref<SceneObject>& layer, bool shown) {
  if (SceneObject* o = layer.Get(); o && o->IsAlive())
    o->SetActive(shown);
}
void StopCountdown() {
  if (auto* timer = TimeController::Instance())
    timer->GameIsDone();
}
void PlayMenuMusic(const std::shared_ptr<AudioClip>& clip) {
  if (auto* audio = AudioController::Instance())
    audio->TriggerMusic(clip, 1, true);
}
}  // namespace

GameData* GameController::CurrentGameData() const {
  if (currGameTypeIndex < 0 || currGameTypeIndex >= static_cast<int32_t>(GameDataArray.size()))
    return nullptr;
  return GameDataArray[static_cast<size_t>(currGameTypeIndex)].get();
}

bool GameController::InputPaused() const {
  const TimeController* timer = TimeController::Instance();
  return timer && timer->IsPaused();
}

void GameController::Start() {
  PlayMenuMusic(MenuClip);
  Prefs* store = ShellPrefs();
  firstStart = !(store && store->HasKey(fistStartPrefs));
  storyEnded = store && store->HasKey(storyEndPrefs);
  ReadFailScreen();
}

void GameController::ReadFailScreen() {
  if (failScreenRead_)
    return;
  failScreenRead_ = true;
  if (const Text* text = FailText.Get())
    failText_ = text->text;
  if (const Image* picture = FailPicture.Get())
    failPicture_ = picture->sprite;
}

void GameController::SetType(GameType gameType) {
  currGameTypeIndex = static_cast<int32_t>(gameType);
  Show(MainCanvas, false);
  Show(DifficultyCanvas, true);
}

void GameController::SetDif(DifficultyType dif) {
  currDiffIndex = static_cast<int32_t>(dif);
  runState = RunState::Playing;
  hintsUsed = 0;
  runTouched = false;
  failNoteText_.clear();
  failNotePicture_.clear();
  // The menu leads here only after a game was left; should a new run start over an old one, the
  // old game and its result screen go first, so one game and one screen are up at a time.
  if (Scene* scene = GetScene(); scene && currentGame.IsAlive())
    scene->Destroy(currentGame.Get());
  Show(WinCanvas, false);
  Show(FailCanvas, false);
  Show(GameCanvas, true);
  Show(DifficultyCanvas, false);
  StartingGame();
}

void GameController::StartingGame() {
  if (auto* audio = AudioController::Instance())
    audio->StopMusic(MenuClip);
  GameData* data = CurrentGameData();
  Scene* scene = GetScene();
  SceneObject* game = data && scene ? StartNextLevel(*data, *scene) : nullptr;
  currentGame = game;
  if (!game)
    CloseGame();  // nothing to play: straight back to the menu
}

SceneObject* GameController::StartNextLevel(GameData& data, Scene& scene) {
  runLevel_ = {};
  const LevelRotation rotation(data, scene);
  if (rotation.Count() == 0) {
    // None of its templates is registered: each name is tried, so the scene logs every one.
    SceneObject* game = nullptr;
    for (size_t tries = 0; !game && tries < data.name.size(); ++tries)
      game = scene.Instantiate(data.GetTemplateName());
    return game;
  }
  Prefs* store = ShellPrefs();
  int place = store ? LevelRotation::ReadPlace(*store, data.type, rotation.Count())
                    : (data.nextLevel < rotation.Count() ? data.nextLevel : 0);
  // A template that fails to build (the scene logs why) is passed over: the rotation moves on to
  // the next one's first level.
  SceneObject* game = nullptr;
  for (size_t tries = 0; !game && tries < rotation.Slots().size(); ++tries) {
    const LevelRotation::Slot* slot = rotation.SlotOf(place);
    runLevel_ = {place + 1, rotation.Count(), place - slot->first, slot->levels};
    data.currentIndex = static_cast<int32_t>(slot->nameIndex);
    game = scene.Instantiate(slot->templateName);
    if (!game)
      place = rotation.NextSlotStart(*slot);
  }
  if (!game) {
    runLevel_ = {};
    return nullptr;
  }
  // The place moves on as the run starts, so leaving a level early still brings the next one;
  // after the last level the first comes again.
  data.nextLevel = (place + 1) % rotation.Count();
  if (store)
    store->SetInt(LevelRotation::Key(data.type), data.nextLevel);
  return game;
}

int GameController::LevelInTemplate(int levels) {
  if (levels <= 1)
    return 0;  // nothing to choose: no draw is taken
  const GameController* game = LiveInstance();
  if (game && game->runLevel_.number > 0 && game->runLevel_.templateLevels == levels)
    return game->runLevel_.inTemplate;
  return Random::Global().Range(0, levels);
}

namespace {
const char* RunStateName(GameController::RunState state) {
  switch (state) {
    case GameController::RunState::NoRun:
      return "no run";
    case GameController::RunState::Playing:
      return "playing";
    case GameController::RunState::Won:
      return "won";
    case GameController::RunState::Failed:
      return "failed";
  }
  return "?";
}
// Why a late report changes nothing, for the information line.
std::string WhyIgnored(GameController::RunState state) {
  return state == GameController::RunState::NoRun
             ? "no game is running"
             : std::string("this game is already ") + RunStateName(state);
}
}  // namespace

void GameController::OnWin() {
  if (runState != RunState::Playing) {
    Log::Info("OnWin ignored: " + WhyIgnored(runState));
    return;
  }
  runState = RunState::Won;
  // The play count follows the counters: a win no counter could take (no difficulty chosen, or
  // the counter at its maximum) is not added to it either.
  GameData* data = CurrentGameData();
  const bool counted = data && data->SetDifCount(CurrentDifficulty());
  if (auto* save = SaveController::Instance(); save && counted)
    save->SetPlayCount(save->PlayCount() < SaveController::kMaxPlayCount ? save->PlayCount() + 1
                                                                         : save->PlayCount());
  if (Text* line = WinHintsText.Get())
    line->text = HintsLine(hintsUsed);
  Show(GameCanvas, false);
  Show(WinCanvas, true);
  StopCountdown();
  if (const AudioController* audio = AudioController::Instance())
    audio->Vibrate(kWinVibration);
}

void GameController::OnFail() {
  if (runState != RunState::Playing) {
    Log::Info("OnFail ignored: " + WhyIgnored(runState));
    return;
  }
  runState = RunState::Failed;
  ShowFailNote();
  Show(GameCanvas, false);
  Show(FailCanvas, true);
  StopCountdown();
  if (const AudioController* audio = AudioController::Instance())
    audio->Vibrate(kFailVibration);
}

std::string GameController::HintsLine(int hints) {
  if (hints <= 0)
    return {};
  return FillPlaceholders(Strings().Plural("win.hints", hints), {{"n", std::to_string(hints)}});
}

void GameController::SetFailNote(const std::string& text, const std::string& picture) {
  failNoteText_ = text;
  failNotePicture_ = picture;
}

void GameController::ShowFailNote() {
  ReadFailScreen();
  if (Text* text = FailText.Get())
    text->text = failNoteText_.empty() ? failText_ : failNoteText_;
  if (Image* picture = FailPicture.Get())
    picture->sprite = failNotePicture_.empty() ? failPicture_ : failNotePicture_;
}

void GameController::HideGameLayers() {
  Show(GameCanvas, false);
  Show(FailCanvas, false);
  Show(WinCanvas, false);
}

void GameController::EndGame() {
  runState = RunState::NoRun;
  runLevel_ = {};
  StopCountdown();
  if (Scene* scene = GetScene(); scene && currentGame.IsAlive())
    scene->Destroy(currentGame.Get());
  currentGame = nullptr;
  PlayMenuMusic(MenuClip);
}

void GameController::BackToMain() {
  HideGameLayers();
  Progress* progress = Progress::Instance();
  if (firstStart) {
    if (Prefs* store = ShellPrefs())
      store->SetInt(fistStartPrefs, 1);
    firstStart = false;
    Show(LockedCanvas, true);
  } else if (storyEnded || !(progress && progress->Finished())) {
    Show(MainCanvas, true);
  } else {
    if (Prefs* store = ShellPrefs())
      store->SetInt(storyEndPrefs, 1);
    storyEnded = true;
    TapGuard::ShowLayer(StoryEndCanvas.Get(), true);
  }
  EndGame();
}

void GameController::CloseGame() {
  HideGameLayers();
  Show(MainCanvas, true);
  EndGame();
}

void GameController::StartTimer() {
  GameData* data = CurrentGameData();
  const float length = data ? data->GetDuration(CurrentDifficulty()) : 0;
  if (auto* timer = TimeController::Instance())
    timer->StartCounting(length);
}

void GameController::Exit() {
  if (Scene* scene = GetScene())
    scene->Quit();
}

void GameController::DescribeState(nlohmann::ordered_json& out) const {
  out["currGameTypeIndex"] = currGameTypeIndex;
  out["currDiffIndex"] = currDiffIndex;
  out["firstStart"] = firstStart;
  out["storyEnded"] = storyEnded;
  out["runState"] = RunStateName(runState);
  out["runTouched"] = runTouched;
  out["currentGame"] = currentGame.IsAlive() ? currentGame->Name() : "";
  out["failNote"] = failNoteText_;
  out["level"] = runLevel_.number;
  out["levelCount"] = runLevel_.count;
  out["hintsUsed"] = hintsUsed;
}

}  // namespace tb
