// GameController: moves the player between the menu, difficulty choice, game, win, fail, locked
// notice and story-end screens, starts games from their templates and records wins.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/platform/vibration.h"
#include "shell/game_data.h"
#include "shell/singleton_base.h"

namespace tb {

class AudioClip;
class Canvas;
class Image;
class SceneObject;
class Text;

class GameController : public SingletonBase<GameController> {
 public:
  using DifficultyType = tb::DifficultyType;

  // Authored (set by the scene builder before the object is added).
  std::vector<std::shared_ptr<GameData>> GameDataArray;  // index = GameType value
  Ref<SceneObject> MainCanvas;
  Ref<SceneObject> DifficultyCanvas;
  Ref<SceneObject> GameCanvas;
  Ref<SceneObject> WinCanvas;
  Ref<SceneObject> FailCanvas;
  Ref<Text> FailText;      // the fail screen's words; shown as built unless the run has a note
  Ref<Image> FailPicture;  // its picture, likewise
  Ref<Text> WinHintsText;  // on the win screen: how many hints the run took, empty for none
  Ref<SceneObject> LockedCanvas;  // shown instead of the menu at the first return from a game
  Ref<Canvas> StoryEndCanvas;     // shown by switching its rendering on
  std::shared_ptr<AudioClip> MenuClip;
  std::string fistStartPrefs = "fistStartPrefs";
  std::string storyEndPrefs = "storyEnd";

  // Run time.
  int32_t currGameTypeIndex = 0;
  int32_t currDiffIndex = 0;
  Ref<SceneObject> currentGame;
  bool firstStart = false;
  bool storyEnded = false;
  int hintsUsed = 0;  // hints shown in the current run

  // A run lasts from SetDif to the next BackToMain or CloseGame and has one result: the first of
  // OnWin and OnFail decides it and later calls are ignored.
  enum class RunState { NoRun, Playing, Won, Failed };
  RunState runState = RunState::NoRun;
  // True once the current run has a result (or when no run is going on). Games whose pieces read
  // the pointer directly stop taking input when this is set.
  bool RunIsOver() const { return runState != RunState::Playing; }
  // Set once the player has pressed on the current run's board (LeaveConfirm watches for it);
  // each run starts untouched. Leaving a touched run before its result asks first.
  bool runTouched = false;
  bool LeavingAsks() const { return runState == RunState::Playing && runTouched; }
  // True while the game waits behind a card, under "turn your phone" or while the app is away
  // (TimeController::IsPaused): games that read the pointer themselves take no input then, as
  // when the run is over.
  bool InputPaused() const;

  // The level a run plays: its number in the game's rotation (1 first; 0 without a run), how
  // many levels the rotation holds, its place among its template's levels (0 first) and how many
  // levels that template plays.
  struct RunLevel {
    int number = 0;
    int count = 0;
    int inTemplate = 0;
    int templateLevels = 0;
  };
  const RunLevel& CurrentLevel() const { return runLevel_; }
  // Which of a template's `levels` the running game plays: the run's place inside its template.
  // A template built outside a run, or holding other levels than its registration counted (a
  // test of one game), takes one at random; a template of one level takes no draw.
  static int LevelInTemplate(int levels);

  DifficultyType CurrentDifficulty() const { return static_cast<DifficultyType>(currDiffIndex); }
  // The chosen game's record, or null when the index has none.
  GameData* CurrentGameData() const;

  void SetType(GameType gameType);
  void SetDif(DifficultyType dif);
  // The phone's buzz with each result: one short pulse for a win, two for a fail.
  static inline const VibrationPattern kWinVibration{40};
  static inline const VibrationPattern kFailVibration{60, 80, 60};
  void OnWin();
  void OnFail();
  // What the fail screen shows should this run be lost from now on: a game that knows more than
  // "lost" (which picture was the odd one) says it here, and keeps it up to date. Each run starts
  // without a note; an empty part keeps the screen's own.
  void SetFailNote(const std::string& text, const std::string& picture);
  // A hint was shown in this run: the win screen says how many ("with 2 hints"). A win with
  // hints counts as any other.
  void OnHintTaken() { ++hintsUsed; }
  // "with 1 hint", "with 3 hints"; empty for none.
  static std::string HintsLine(int hints);
  void BackToMain();
  void CloseGame();
  void StartTimer();
  void Exit();

  void Start() override;
  const char* TypeName() const override { return "GameController"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  void StartingGame();
  // Builds the level the game's saved place names and moves the place on; null when no
  // template of the game could be built.
  SceneObject* StartNextLevel(GameData& data, Scene& scene);
  void HideGameLayers();
  void EndGame();  // countdown stop, game destroyed, menu music
  void ShowFailNote();
  void ReadFailScreen();  // once, before any note is shown
  std::string failNoteText_, failNotePicture_;
  std::string failText_, failPicture_;  // the screen as built
  bool failScreenRead_ = false;
  RunLevel runLevel_;
};

}  // namespace tb
