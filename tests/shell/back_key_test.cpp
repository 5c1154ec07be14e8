// The back key: one screen back from wherever the player is.
#include <gtest/gtest.h>

#include "shell/back_key_handler.h"
#include "tests/engine/temp_folder.h"
#include "tests/shell/shell_scene.h"

namespace tb {
namespace {

// Walks one shell scene through its screens and presses the back key on each. The steps share
// state, so their order matters: leaving the Memory game uses up the notice for the first return,
// which is why the win screen later leads straight to the menu. Quitting comes last, from the bare
// menu.
TEST(BackKeyTest, EachPressGoesBackOneScreen) {
  TempFolder folder;
  ShellScene s(folder.Path());
  auto* back = s.scene->CreateObject("Back")->AddComponent<BackKeyHandler>();
  back->overlays = {s.startStoryCanvas};
  s.FirstFrame();
  // A queued key is only seen when a frame runs, so each press also steps the scene once.
  auto press = [&](const char* key) {
    s.scene->GetInput().QueueKeyDown(key);
    s.scene->Frame(0.016);
  };

  s.startStoryCanvas->SetRenderingEnabled(true);
  press("Escape");
  EXPECT_FALSE(s.startStoryCanvas->RenderingEnabled());
  EXPECT_TRUE(s.mainCanvas->ActiveSelf());

  s.gc->SetType(GameType::Memory);
  press("AC Back");
  EXPECT_TRUE(s.mainCanvas->ActiveSelf());
  EXPECT_FALSE(s.difficultyCanvas->ActiveSelf());

  s.gc->SetType(GameType::Memory);
  s.gc->SetDif(DifficultyType::Relax);
  const Ref<SceneObject> game = s.gc->currentGame;
  press("Escape");  // leaves the game the normal way: first return shows the notice
  EXPECT_FALSE(game.IsAlive());
  EXPECT_FALSE(s.gameCanvas->ActiveSelf());
  EXPECT_TRUE(s.lockedCanvas->ActiveSelf());
  press("Escape");
  EXPECT_FALSE(s.lockedCanvas->ActiveSelf());
  EXPECT_TRUE(s.mainCanvas->ActiveSelf());

  s.gc->SetType(GameType::Memory);
  s.gc->SetDif(DifficultyType::Relax);
  s.gc->OnWin();
  press("Escape");
  EXPECT_FALSE(s.winCanvas->ActiveSelf());
  EXPECT_TRUE(s.mainCanvas->ActiveSelf());

  // The menu is hidden by hand here, so finding it active afterwards proves that the key press
  // brought it back.
  s.mainCanvas->SetActive(false);
  s.storyEndCanvas->SetRenderingEnabled(true);
  press("Escape");
  EXPECT_FALSE(s.storyEndCanvas->RenderingEnabled());
  EXPECT_TRUE(s.mainCanvas->ActiveSelf());

  EXPECT_FALSE(s.scene->QuitRequested());
  press("Escape");  // on the menu itself
  EXPECT_TRUE(s.scene->QuitRequested());
}

}  // namespace
}  // namespace tb
