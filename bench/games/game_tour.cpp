// The benchmark's walk through the menu and every game.
#include "bench/games/game_tour.h"

#include "bench/games/labyrinth_stretch.h"
#include "bench/games/play_script.h"
#include "engine/automation/object_screen.h"
#include "engine/core/scene_object.h"
#include "shell/game_controller.h"
#include "shell/game_data.h"

namespace tb::bench {

namespace {

constexpr int kMenuFrames = 120;
constexpr int kMaxBackPresses = 6;
constexpr int kFramesBetweenBackPresses = 45;
// The run is played at Hard: a countdown ticks, as in most games a player starts.
const char* const kDifficultyButton = DifficultyName(DifficultyType::Hard);

bool Shown(const Ref<SceneObject>& o) {
  return o.IsAlive() && o->ActiveInHierarchy();
}

void Play(AppRig& rig, const std::vector<ScriptStep>& script, TourRow& row) {
  InputState& input = rig.GetScene().GetInput();
  for (const ScriptStep& s : script) {
    switch (s.kind) {
      case ScriptStep::Kind::Press:
        input.QueuePointerDown(s.at);
        break;
      case ScriptStep::Kind::Move:
        input.QueuePointerMove(s.at);
        break;
      case ScriptStep::Kind::Release:
        input.QueuePointerUp(s.at);
        break;
      case ScriptStep::Kind::Idle:
        break;
    }
    row.frames.push_back(rig.Frame());
  }
}

bool OpenGame(AppRig& rig, GameController& gc, GameData& record, TourRow& row, std::string& error) {
  const std::string button = GameData::GameTypeName(record.type);
  if (!Shown(gc.MainCanvas)) {
    error = "the menu is not shown before " + button;
    return false;
  }
  std::string why;
  if (!rig.TapOn(button, why)) {
    error = why;
    return false;
  }
  SceneObject* difficulty = rig.GetScene().Find(kDifficultyButton, true);
  Vec2 at;
  if (!difficulty || !ObjectScreenPoint(*difficulty, at, nullptr)) {
    error = std::string("no ") + kDifficultyButton + " button after tapping " + button;
    return false;
  }
  InputState& input = rig.GetScene().GetInput();
  input.QueuePointerDown(at);
  rig.Frame();
  input.QueuePointerUp(at);
  row.open = rig.Frame();
  if (!gc.currentGame.IsAlive()) {
    error = button + " did not open a game";
    return false;
  }
  const auto index = static_cast<size_t>(record.currentIndex);
  row.name = index < record.name.size() ? record.name[index] : gc.currentGame->Name();
  return true;
}

bool BackToMenu(AppRig& rig, GameController& gc, const std::string& name, std::string& error) {
  for (int i = 0; i < kMaxBackPresses && !Shown(gc.MainCanvas); ++i) {
    rig.PressEscape();
    // A win's reveal and the one-time screens let the back key through only after a moment.
    for (int f = 0; f < kFramesBetweenBackPresses && !Shown(gc.MainCanvas); ++f)
      rig.Frame();
  }
  rig.Frame();  // the game's objects go at the end of a frame
  if (!Shown(gc.MainCanvas) || gc.currentGame.IsAlive()) {
    error = "the back key did not lead from " + name + " to the menu";
    return false;
  }
  return true;
}

}  // namespace

bool RunTour(AppRig& rig, TourResult& result, std::string& error) {
  GameController* gc = GameController::Instance();
  if (!gc) {
    error = "no game controller in the main scene";
    return false;
  }
  TourRow menu{"Menu", {}, {}};
  for (int i = 0; i < kMenuFrames; ++i)
    menu.frames.push_back(rig.Frame());
  result.rows.push_back(std::move(menu));

  const std::vector<ScriptStep> script = StandardStretch(rig.Width(), rig.Height());
  // A copy: the records are shared with the running scene, which may replace none of them.
  const std::vector<std::shared_ptr<GameData>> records = gc->GameDataArray;
  for (const auto& record : records) {
    if (!record)
      continue;
    bool registered = true;
    for (const std::string& t : record->name) {
      if (!rig.GetScene().HasTemplate(t)) {
        result.missing.push_back(t);
        registered = false;
      }
    }
    if (!registered)
      continue;
    // The record starts its templates in turn: one opening each.
    for (size_t k = 0; k < record->name.size(); ++k) {
      TourRow row;
      if (!OpenGame(rig, *gc, *record, row, error))
        return false;
      // Games whose play sits behind a first screen get their own stretch.
      std::vector<ScriptStep> own;
      const bool labyrinth = LabyrinthStretch(*gc->currentGame, own);
      Play(rig, labyrinth ? own : script, row);
      if (labyrinth && (!gc->currentGame.IsAlive() || !LabyrinthMazeOpen(*gc->currentGame))) {
        error = row.name + ": the rings were dragged into line but the maze did not open";
        return false;
      }
      if (!BackToMenu(rig, *gc, row.name, error))
        return false;
      result.rows.push_back(std::move(row));
    }
  }
  return true;
}

}  // namespace tb::bench
