// The whole journey through the real app, from a fresh install: every counted game won in the
// menu's order as each unlocks, through real input only, with the menu checked after every win
// (play count, "N/10", every tile's lock and remaining wins, the lights of each won difficulty),
// the locked notice once after the first game, the story's end once after the last counted game,
// then the Bonus game; and after a restart everything shown the same from the saved file.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "shell/catalogue.h"
#include "shell/game_data.h"
#include "shell/progress.h"
#include "tests/e2e/automation_client.h"
#include "tests/e2e/every_game_player.h"
#include "tests/e2e/game_flow.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

constexpr int kGoal = ::tb::Progress::kGoal;  // the story's end: every counted game won

// What the player has done so far, as the menu must show it.
struct Progress {
  int playCount = 0;
  std::array<std::array<bool, 3>, GameData::kGameTypeCount> won{};  // [game][difficulty - 1]
  int CountedGamesWon() const {
    int n = 0;
    for (int i = 0; i < GameData::kGameTypeCount; ++i)
      if (kGames[i].counted && (won[i][0] || won[i][1] || won[i][2]))
        ++n;
    return n;
  }
};

// Every tile of the menu against the progress: locks, remaining wins, lights; the two counters.
void ExpectMenu(const json& d, const Progress& p, const CatalogueRecords& catalogue) {
  EXPECT_TRUE(Active(d, "MainCanvas"));
  EXPECT_EQ(TextOf(d, "PlayCount"), std::to_string(p.playCount));
  EXPECT_EQ(TextOf(d, "ProgressText"),
            std::to_string(p.CountedGamesWon()) + "/" + std::to_string(kGoal));
  for (const auto& record : catalogue) {
    const std::string key = record->Key();
    SCOPED_TRACE(key);
    const bool open = p.playCount >= record->playLimit;
    EXPECT_EQ(Active(d, key + "/Lock"), !open);
    const json* button = FindObject(d, key);
    ASSERT_NE(button, nullptr);
    const json& b = *FindComponent(*button, "Button");
    EXPECT_EQ(b["enabled"].get<bool>() && b["interactable"].get<bool>(), open);
    if (!open && !record->IsDemo) {
      const int left = record->playLimit - p.playCount;
      EXPECT_EQ(TextOf(d, key + "/Lock/Remaining"), std::to_string(left));
      EXPECT_EQ(TextOf(d, key + "/Lock/Caption"), left == 1 ? "more win" : "more wins");
    } else if (!open) {
      EXPECT_EQ(TextOf(d, key + "/Lock/Caption"), "finish the story");
    }
    for (int dif = 0; dif < 3; ++dif) {
      const json* light = FindObject(d, key + "Face/Lights/Light" + std::to_string(dif + 1));
      ASSERT_NE(light, nullptr);
      const json colour = (*FindComponent(*light, "Image"))["color"];
      const bool lit = colour[3].get<double>() > 0.99;
      EXPECT_EQ(lit, p.won[static_cast<size_t>(record->type)][static_cast<size_t>(dif)])
          << "light " << dif + 1;
    }
  }
}

// One journey. `restartEvery` > 0 quits and restarts the app after that many wins each time.
void Journey(int seed, int restartEvery) {
  // The journey wins every game, so it needs a player for each: a new game brings its own.
  for (const GameInfo& game : kGames) {
    bool hasPlayer = false;
    for (const GameStop& s : EveryGameInMenuOrder())
      hasPlayer = hasPlayer || s.type == game.type;
    ASSERT_TRUE(hasPlayer) << "no player wins " << game.code
                           << ": add one to EveryGameInMenuOrder (tests/e2e/every_game_player.h)";
  }
  const CatalogueRecords& catalogue = SharedCatalogue();
  TempFolder prefs;
  auto app = std::make_unique<AutomationClient>(prefs.Path(), seed);
  ASSERT_TRUE(app->Running());
  app->Must("tap-on StoryIntroStart");
  app->Must("frames 2");
  Progress progress;
  ExpectMenu(app->Dump(), progress, catalogue);

  int lockedNotices = 0, storyEnds = 0;
  std::vector<bool> played(GameData::kGameTypeCount, false);
  for (int round = 0; round < GameData::kGameTypeCount; ++round) {
    // The first game in the menu's order that is open and not won yet.
    const GameStop* next = nullptr;
    for (const GameStop& s : EveryGameInMenuOrder()) {
      const GameData& record = *catalogue[static_cast<size_t>(s.type)];
      if (!played[static_cast<size_t>(s.type)] && progress.playCount >= record.playLimit) {
        next = &s;
        break;
      }
    }
    ASSERT_NE(next, nullptr) << "nothing open after " << progress.playCount << " wins";
    const std::string key = GameData::GameTypeName(next->type);
    SCOPED_TRACE("game " + key);
    app->Must("tap-on " + key);
    app->Must(std::string("tap-on ") + DifficultyName(next->difficulty));
    app->Must("frames 2");
    if (next->type == GameType::Demo)
      Shot(*app, "journey_bonus.png");
    next->win(*app);
    if (::testing::Test::HasFatalFailure())
      return;
    played[static_cast<size_t>(next->type)] = true;
    ++progress.playCount;
    progress.won[static_cast<size_t>(next->type)]
                [static_cast<size_t>(static_cast<int>(next->difficulty) - 1)] = true;

    app->Must("wait 1.5");  // the win screen's reveal
    json d = app->Dump();
    ASSERT_TRUE(Active(d, "WinCanvas"));
    EXPECT_EQ(d["prefs"]["ints"].value("playCount", -1), progress.playCount);
    app->Must("tap-on WinContinue");
    app->Must("frames 2");
    d = app->Dump();
    if (Active(d, "LockedCanvas")) {
      ++lockedNotices;
      EXPECT_EQ(progress.playCount, 1) << "the locked notice comes after the first game only";
      app->Must("wait 0.6");  // the notice ignores taps at first, so a double tap can't skip it
      app->Must("tap-on LockedOk");
      app->Must("frames 2");
    }
    if (Rendering(d, "StoryEndCanvas")) {
      ++storyEnds;
      EXPECT_EQ(progress.CountedGamesWon(), kGoal) << "the story ends with the last counted game";
      Shot(*app, "journey_story_end.png");
      app->Must("wait 0.6");
      app->Must("tap-on StoryEndClose");
      app->Must("frames 2");
    }
    d = app->Dump();
    EXPECT_EQ(CurrentGameName(d), "") << "the game is gone after the win";
    ExpectMenu(d, progress, catalogue);
    Shot(*app, "journey_" + std::to_string(round + 1) + "_after_" + key + ".png");

    if (restartEvery > 0 && (round + 1) % restartEvery == 0) {
      EXPECT_EQ(app->Quit(), 0);
      app = std::make_unique<AutomationClient>(prefs.Path(), seed + round + 1);
      ASSERT_TRUE(app->Running());
      app->Must("frames 2");
      d = app->Dump();
      EXPECT_FALSE(Rendering(d, "StoryIntroCanvas")) << "the intro is for a first start only";
      ExpectMenu(d, progress, catalogue);
    }
  }
  EXPECT_EQ(lockedNotices, 1);
  EXPECT_EQ(storyEnds, 1);
  EXPECT_EQ(progress.CountedGamesWon(), kGoal);

  // A restart shows the same from the saved file, with no one-time screen again.
  EXPECT_EQ(app->Quit(), 0);
  AutomationClient again(prefs.Path(), seed + 100);
  ASSERT_TRUE(again.Running());
  again.Must("frames 2");
  const json d = again.Dump();
  EXPECT_FALSE(Rendering(d, "StoryIntroCanvas"));
  EXPECT_FALSE(Active(d, "LockedCanvas"));
  EXPECT_FALSE(Rendering(d, "StoryEndCanvas"));
  ExpectMenu(d, progress, catalogue);
  Shot(again, "journey_after_restart.png");
  EXPECT_EQ(again.Quit(), 0);
}

TEST(Journey, FromAFreshInstallThroughEveryGameToTheBonus) {
  Journey(/*seed=*/5, /*restartEvery=*/0);
}

TEST(Journey, AnotherSeedWithARestartAfterEveryTwoGames) {
  Journey(/*seed=*/23, /*restartEvery=*/2);
}

}  // namespace
}  // namespace tb::e2e
