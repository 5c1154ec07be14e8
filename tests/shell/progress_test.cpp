// Progress display: the "n/10" count, the menu swap and extra game's unlock once every counted
// game is won, the story screens, and the story intro shown on the first run only.
#include <gtest/gtest.h>

#include "tests/engine/temp_folder.h"
#include "tests/shell/shell_scene.h"
#include "tests/shell/story_goal.h"

namespace tb {
namespace {

class ProgressTest : public ::testing::Test {
 protected:
  TempFolder folder;
};

TEST_F(ProgressTest, BelowTheGoalShowsTheOldMenuAndTheStoryStart) {
  ShellScene s(folder.Path(), std::vector<int>(GameData::kGameTypeCount, 0));
  s.FirstFrame();
  EXPECT_EQ(s.progressText->text, "0/" + std::to_string(Progress::kGoal));
  EXPECT_TRUE(s.oldObject->ActiveSelf());
  EXPECT_FALSE(s.newObject->ActiveSelf());
  EXPECT_FALSE(s.Unlocked(GameType::Demo));

  s.Win(GameType::Memory, DifficultyType::Relax);
  s.Win(GameType::Memory, DifficultyType::Hard);  // one game won twice counts once
  EXPECT_EQ(s.progressText->text, ProgressLine(1));

  s.endStoryCanvas->SetRenderingEnabled(true);
  s.progressButton->onClick.Invoke();
  EXPECT_TRUE(s.startStoryCanvas->RenderingEnabled());
  EXPECT_FALSE(s.endStoryCanvas->RenderingEnabled());
}

TEST_F(ProgressTest, EveryCountedGameWonSwapsTheMenuUnlocksTheExtraGameAndShowsTheStoryEnd) {
  ShellScene s(folder.Path(), std::vector<int>(GameData::kGameTypeCount, 0));
  s.FirstFrame();
  const std::vector<GameType> counted = CountedGameTypes();
  for (size_t i = 0; i + 1 < counted.size(); ++i)
    s.Win(counted[i], DifficultyType::Relax);
  EXPECT_EQ(s.progressText->text, ProgressLine(Progress::kGoal - 1));
  EXPECT_FALSE(s.Unlocked(GameType::Demo));
  EXPECT_FALSE(s.progress->Finished());
  s.Win(counted.back(), DifficultyType::Impossible);
  EXPECT_EQ(s.progressText->text, ProgressLine(Progress::kGoal));
  EXPECT_TRUE(s.progress->Finished());
  EXPECT_FALSE(s.oldObject->ActiveSelf());
  EXPECT_TRUE(s.newObject->ActiveSelf());
  EXPECT_TRUE(s.Unlocked(GameType::Demo));  // at once, while the win screen is up

  s.startStoryCanvas->SetRenderingEnabled(true);
  s.progressButton->onClick.Invoke();
  EXPECT_FALSE(s.startStoryCanvas->RenderingEnabled());
  EXPECT_TRUE(s.endStoryCanvas->RenderingEnabled());
}

TEST_F(ProgressTest, EveryRecordCountedAndWonShowsOneOverTheGoalAndFinishes) {
  ShellScene s(folder.Path());
  s.progress->games = s.records;  // content may count the extra game as well
  for (auto& r : s.records)
    r->difficultyCounts.hardCount = 1;
  s.progress->UpdateUI();
  EXPECT_EQ(s.progressText->text,
            std::to_string(Progress::kGoal + 1) + "/" + std::to_string(Progress::kGoal));
  EXPECT_TRUE(s.progress->Finished());
}

TEST_F(ProgressTest, StoryIntroIsShownOnTheFirstRunOnly) {
  auto run = [&] {
    ShellScene s(folder.Path());
    auto intro = SceneObject::Create("StoryIntro");
    Canvas* layer = intro->AddComponent<Canvas>();
    intro->AddComponent<Story>();
    s.scene->Add(intro);
    s.FirstFrame();
    const bool shown = layer->RenderingEnabled();
    EXPECT_EQ(s.prefs->GetInt("Story", -1), 1);
    return shown;
  };
  EXPECT_TRUE(run());
  EXPECT_FALSE(run());
  EXPECT_FALSE(run());
}

}  // namespace
}  // namespace tb
