// Play count, unlocking the menu's games, the difficulty lights, and what survives a restart.
#include <gtest/gtest.h>

#include "tests/engine/temp_folder.h"
#include "tests/shell/shell_scene.h"
#include "tests/shell/story_goal.h"

namespace tb {
namespace {

// Each test builds a ShellScene over the fixture's folder, runs its first frame so every Start has
// run, wins games through the game controller and reads the result off the menu's texts, locks and
// lights. The folder belongs to the fixture and outlives the scenes, so a second scene or a
// separate store opened on it sees what an earlier one flushed. The limits passed in are indexed
// by game type, and a game beyond the end of the list gets limit 1.
class SaveControllerTest : public ::testing::Test {
 protected:
  TempFolder folder;
};

TEST_F(SaveControllerTest, FreshInstallShowsRemainingWinsAndUnlocksLimitZero) {
  ShellScene s(folder.Path(), {1, 0, 0, 2, 3});
  s.FirstFrame();
  EXPECT_EQ(s.save->PlayCount(), 0);
  EXPECT_EQ(s.playCountText->text, "0");
  EXPECT_FALSE(s.Unlocked(0));
  EXPECT_EQ(s.Remaining(0), "1");
  EXPECT_TRUE(s.Unlocked(1));
  EXPECT_TRUE(s.Unlocked(2));
  EXPECT_EQ(s.Remaining(3), "2");
  EXPECT_EQ(s.Remaining(4), "3");

  // The first win unlocks every game with limit 1 or less in the same save.
  s.Win(GameType::Memory, DifficultyType::Relax);
  EXPECT_EQ(s.playCountText->text, "1");
  // Games from index 5 on have no entry in the list, so their limit is 1 and this single win opens
  // them.
  for (size_t i = 5; i < s.records.size(); ++i)
    if (!s.records[i]->IsDemo) {  // the extra game opens with the story's end alone
      EXPECT_TRUE(s.Unlocked(i)) << i;
    }
  EXPECT_TRUE(s.Unlocked(0));
  EXPECT_FALSE(s.Unlocked(3));
  // Limit 2 less one win leaves 1.
  EXPECT_EQ(s.Remaining(3), "1");
}

// The store is flushed and closed in its own block before the scene opens the same folder. A limit
// equal to the count already unlocks: 7 against 7 is open, while 8 still needs 1.
TEST_F(SaveControllerTest, StoredPlayCountSevenAgainstLimitTenShowsThree) {
  {
    Prefs store(folder.Path());
    store.SetInt("playCount", 7);
    store.Flush();
  }
  ShellScene s(folder.Path(), {10, 10, 7, 8});
  s.FirstFrame();
  EXPECT_EQ(s.save->PlayCount(), 7);
  EXPECT_EQ(s.playCountText->text, "7");
  EXPECT_EQ(s.Remaining(0), "3");
  EXPECT_TRUE(s.Unlocked(2));
  EXPECT_EQ(s.Remaining(3), "1");
}

TEST_F(SaveControllerTest, OnlyTheDifficultiesWonAreLit) {
  ShellScene s(folder.Path(), {0, 0, 0});
  s.FirstFrame();
  s.Win(GameType::Wheel, DifficultyType::Hard);
  s.Win(GameType::LockPick, DifficultyType::Relax);
  s.Win(GameType::LockPick, DifficultyType::Impossible);
  auto lights = [&](size_t i) {
    auto* h = s.buttons[i]->GetComponent<DiffHolder>();
    // White means won; a light not yet won keeps the kUnlit grey the scene gave it.
    return std::vector<bool>{h->relaxImage->color == Color::White(),
                             h->hardImage->color == Color::White(),
                             h->impossibleImage->color == Color::White()};
  };
  EXPECT_EQ(lights(0), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(lights(1), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(lights(2), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(s.buttons[0]->GetComponent<DiffHolder>()->relaxImage->color, kUnlit);
}

TEST_F(SaveControllerTest, ExtraGameIsLitByItsLimitButNotUnlockedByIt) {
  std::vector<int> limits(GameData::kGameTypeCount, 0);
  limits[static_cast<size_t>(GameType::Demo)] = 1;
  ShellScene s(folder.Path(), limits);
  s.FirstFrame();
  EXPECT_FALSE(s.Unlocked(GameType::Demo));
  EXPECT_EQ(s.Remaining(GameType::Demo), "");   // no number on the locked extra game
  // Win drives the game controller directly, so the locked button does not stand in the way. One
  // win meets the limit of 1, which would open any counted game.
  s.Win(GameType::Demo, DifficultyType::Hard);  // reachable only through content, but counted
  EXPECT_FALSE(s.Unlocked(GameType::Demo));
  EXPECT_EQ(
      s.buttons[static_cast<size_t>(GameType::Demo)]->GetComponent<DiffHolder>()->hardImage->color,
      Color::White());
}

// The block destroys the first scene before the second is built, since both use the same singleton
// slots and folder.
TEST_F(SaveControllerTest, CountersPlayCountUnlocksAndMuteSurviveARestart) {
  {
    ShellScene s(folder.Path(), {0, 1, 2});
    s.FirstFrame();
    s.Win(GameType::Wheel, DifficultyType::Impossible);
    s.gc->BackToMain();
    s.muteToggle->SetIsOn(true);
    s.FirstFrame();  // the frame's end flushes the store
  }
  ShellScene s(folder.Path(), {0, 1, 2});
  EXPECT_TRUE(s.muteToggle->IsOn());  // restored at creation
  EXPECT_TRUE(s.music->mute);
  EXPECT_TRUE(s.sfx->mute);
  s.FirstFrame();
  // The counts run relax, hard, impossible.
  EXPECT_EQ(s.records[0]->difficultyCounts, (GameData::DifCounts{0, 0, 1}));
  EXPECT_EQ(s.save->PlayCount(), 1);
  EXPECT_EQ(s.playCountText->text, "1");
  EXPECT_TRUE(s.Unlocked(1));
  EXPECT_EQ(s.Remaining(2), "1");
  EXPECT_EQ(s.progressText->text, ProgressLine(1));
  EXPECT_FALSE(s.gc->firstStart);
  EXPECT_EQ(s.buttons[0]->GetComponent<DiffHolder>()->impossibleImage->color, Color::White());
}

}  // namespace
}  // namespace tb
