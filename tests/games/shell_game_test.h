// ShellGameTest: a game played in the shell as a player meets it. A ShellScene over a fresh
// preferences folder on a portrait phone screen, the game's templates registered by the test, the
// game opened through the menu's flow, then driven by pointer input one frame at a time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/input.h"
#include "engine/ui/ui_system.h"
#include "shell/singleton_base.h"
#include "tests/engine/temp_folder.h"
#include "tests/shell/shell_scene.h"

namespace tb {

class ShellGameTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  // Where the game's pieces are: on UI canvases (the UI system lays them out and takes the
  // presses) or in the world, pressed through the game's own colliders.
  enum class Pieces { OnUi, InWorld };

  // The shell for `type`, its record naming `templateName` as the template to open. The test
  // registers the template on the scene returned, then calls StartGame.
  Scene& OpenShell(GameType type, const std::string& templateName, Pieces pieces = Pieces::OnUi,
                   int width = 1080, int height = 1920) {
    type_ = type;
    shell = std::make_unique<ShellScene>(folder.Path());
    Scene& scene = *shell->scene;
    scene.GetInput().SetScreenSize(width, height);
    if (pieces == Pieces::OnUi)
      scene.OwnedSystem<UiSystem>();
    Record()->name = {templateName};
    return scene;
  }
  // The shell's first frame, then the game opened at `dif` as the menu's buttons do.
  void StartGame(DifficultyType dif = DifficultyType::Relax) {
    shell->FirstFrame();
    shell->gc->SetType(type_);
    shell->gc->SetDif(dif);
  }
  void TearDown() override {
    shell.reset();
    ResetAllSingletonSlotsForTests();
  }

  GameData* Record() const { return shell->records[static_cast<size_t>(type_)].get(); }
  const GameData::DifCounts& Counts() const { return Record()->difficultyCounts; }
  int Wins() const { return Counts().relaxCount; }

  void Frame(double seconds = kFrame) { shell->scene->Frame(seconds); }
  // Frames of kFrame for about `seconds` of game time.
  void Frames(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame)
      Frame();
  }

  // Pointer events at screen points, a frame each.
  InputState& Pointer() { return shell->scene->GetInput(); }
  void Press(Vec2 p) {
    Pointer().QueuePointerDown(p);
    Frame();
  }
  void Move(Vec2 p) {
    Pointer().QueuePointerMove(p);
    Frame();
  }
  void Release(Vec2 p) {
    Pointer().QueuePointerUp(p);
    Frame();
  }
  // A player's tap: press in one frame, release (the click) in the next.
  void Tap(Vec2 p) {
    Press(p);
    Release(p);
  }

  TempFolder folder;
  std::unique_ptr<ShellScene> shell;

 private:
  GameType type_ = GameType::Demo;
};

}  // namespace tb
