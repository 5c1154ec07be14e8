// The whole app from a fresh install, through the real executable and its automation protocol:
// first screens, the one-time locked notice, and what survives a restart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "shell/progress.h"
#include "tests/e2e/automation_client.h"
#include "tests/e2e/game_flow.h"
#include "tests/e2e/lock_pick_player.h"
#include "tests/e2e/visit_once_player.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

TEST(ShellE2E, FreshInstallMenuAndTheLockedNoticeOnce) {
  TempFolder prefs;
  AutomationClient app(prefs.Path());
  ASSERT_TRUE(app.Running());
  json d = app.Dump();
  EXPECT_EQ(TextOf(d, "ProgressText"), "0/" + std::to_string(Progress::kGoal));
  EXPECT_EQ(TextOf(d, "PlayCount"), "0");
  EXPECT_TRUE(Rendering(d, "StoryIntroCanvas")) << "the story intro greets a new player";
  // Memory and Lock Pick are open from the start; the others say how many wins they need.
  EXPECT_EQ(TextOf(d, "RoadRepair/Lock/Remaining"),
            std::to_string(RecordOf(GameType::RoadRepair).playLimit));
  EXPECT_FALSE(Active(d, "Memory/Lock"));

  app.Must("tap-on StoryIntroStart");
  app.Must("frames 2");
  d = app.Dump();
  EXPECT_FALSE(Rendering(d, "StoryIntroCanvas"));

  app.Must("tap-on Memory");
  d = app.Dump();
  EXPECT_TRUE(Active(d, "DifficultyCanvas"));
  EXPECT_FALSE(Active(d, "MainCanvas"));
  app.Must("tap-on Relax");
  app.Must("frames 2");
  d = app.Dump();
  EXPECT_TRUE(Active(d, "GameCanvas"));

  app.Must("tap-on GameCanvas/Bar/Back");
  app.Must("frames 2");
  d = app.Dump();
  EXPECT_TRUE(Active(d, "LockedCanvas")) << "the first return from a game shows the notice";
  EXPECT_FALSE(Active(d, "MainCanvas"));
  EXPECT_EQ(d["prefs"]["ints"].value("fistStartPrefs", 0), 1);
  // Too soon: the notice is read first. A finger's tap does nothing, and tap-on says it would not.
  const auto [okX, okY] = ScreenCentre(*FindObject(d, "LockedOk"));
  app.Must("tap " + std::to_string(okX) + " " + std::to_string(okY));
  EXPECT_TRUE(Active(app.Dump(), "LockedCanvas"));
  const json early = app.Send("tap-on LockedOk");
  EXPECT_EQ(early.value("ignored", ""), "not interactable") << early.dump();
  EXPECT_TRUE(Active(app.Dump(), "LockedCanvas"));
  app.Must("wait 0.5");
  app.Must("tap-on LockedOk");
  d = app.Dump();
  EXPECT_TRUE(Active(d, "MainCanvas"));

  // Only once: the next game goes straight back to the menu.
  app.Must("tap-on LockPick");
  app.Must("tap-on Hard");
  app.Must("frames 2");
  app.Must("tap-on GameCanvas/Bar/Back");
  app.Must("frames 2");
  d = app.Dump();
  EXPECT_FALSE(Active(d, "LockedCanvas"));
  EXPECT_TRUE(Active(d, "MainCanvas"));
  EXPECT_EQ(app.Quit(), 0);
}

TEST(ShellE2E, MuteAndFlagsSurviveARestart) {
  TempFolder prefs;
  {
    AutomationClient app(prefs.Path());
    app.Must("tap-on StoryIntroStart");
    app.Must("tap-on Mute");
    app.Must("frames 2");
    json d = app.Dump();
    EXPECT_EQ(d["prefs"]["ints"].value("audioPrefs", -1), 1);
    EXPECT_EQ(d["prefs"]["ints"].value("Story", 0), 1);
    EXPECT_EQ(app.Quit(), 0);
  }
  AutomationClient again(prefs.Path());
  json d = again.Dump();
  EXPECT_FALSE(Rendering(d, "StoryIntroCanvas")) << "the intro shows on the first run only";
  const json* mute = FindObject(d, "Mute");
  ASSERT_NE(mute, nullptr);
  EXPECT_TRUE(FindComponent(*mute, "Toggle")->value("isOn", false));
  for (const json* o : FindAll(d, "AudioController/")) {
    if (const json* src = FindComponent(*o, "AudioSource")) {
      EXPECT_TRUE(src->value("mute", false)) << o->value("path", "");
    }
  }
  EXPECT_EQ(again.Quit(), 0);
}

TEST(ShellE2E, AWinSurvivesARestart) {
  TempFolder prefs;
  {
    AutomationClient app(prefs.Path(), 5);
    app.Must("tap-on StoryIntroStart");
    app.Must("tap-on Mute");
    app.Must("tap-on LockPick");
    app.Must("tap-on Hard");
    WinLockPick(app);
    app.Must("wait 1.5");  // the win screen's reveal
    if (const char* dir = std::getenv("TB_E2E_SCREENSHOTS"))
      app.Must(std::string("screenshot ") + dir + "/win_screen.png");
    app.Must("tap-on WinContinue");
    app.Must("frames 2");
    json d = app.Dump();
    EXPECT_TRUE(Active(d, "LockedCanvas")) << "the first return from a game";
    EXPECT_EQ(app.Quit(), 0);
  }
  // A new process over the same folder: everything comes back from the file.
  AutomationClient again(prefs.Path(), 6);
  json d = again.Dump();
  EXPECT_EQ(TextOf(d, "PlayCount"), "1");
  EXPECT_EQ(TextOf(d, "ProgressText"), "1/" + std::to_string(Progress::kGoal));
  const json& texts = d["prefs"]["texts"];
  ASSERT_TRUE(texts.contains("LockPick"));
  EXPECT_EQ(texts["LockPick"].get<std::string>(),
            R"({"relaxCount":0,"hardCount":1,"impossibleCount":0})");
  // Play count 1 opens the games whose limit is 1, and the Hard light of the won game is lit.
  EXPECT_FALSE(Active(d, "Wheel/Lock")) << "Gears needs one win";
  EXPECT_TRUE(Active(d, "RoadRepair/Lock"));
  EXPECT_EQ(TextOf(d, "RoadRepair/Lock/Remaining"),
            std::to_string(RecordOf(GameType::RoadRepair).playLimit - 1));
  const json* hard = FindObject(d, "LockPickFace/Lights/Light2");
  const json* relax = FindObject(d, "LockPickFace/Lights/Light1");
  ASSERT_TRUE(hard && relax);
  EXPECT_EQ((*FindComponent(*hard, "Image"))["color"], json::array({1, 1, 1, 1}));
  EXPECT_NE((*FindComponent(*relax, "Image"))["color"], json::array({1, 1, 1, 1}));
  EXPECT_TRUE(FindComponent(*FindObject(d, "Mute"), "Toggle")->value("isOn", false));
  // The notice came once, in the first run; this run goes straight back to the menu.
  again.Must("tap-on Memory");
  again.Must("tap-on Relax");
  again.Must("frames 2");
  again.Must("tap-on GameCanvas/Bar/Back");
  again.Must("frames 2");
  d = again.Dump();
  EXPECT_TRUE(Active(d, "MainCanvas"));
  EXPECT_EQ(again.Quit(), 0);
}

// Right after the winning move the solved board is seen as it is: the win screen takes taps but
// draws nothing over it. Then the dialog comes, and its Continue looks ready from the start even
// while it still ignores taps.
TEST(ShellE2E, TheWinScreenFirstShowsTheSolvedBoardThenAContinueThatLooksReady) {
  TempFolder prefs;
  WritePrefs(prefs.Path(), {{"playCount", RecordOf(GameType::VisitOnce).playLimit},
                            {"fistStartPrefs", 1},
                            {"Story", 1}});
  AutomationClient app(prefs.Path(), 4);
  ASSERT_TRUE(app.Running());
  app.Must("frames 2");
  app.Must("tap-on VisitOnce");
  app.Must("tap-on Relax");
  WinVisitOnce(app);  // back one frame after the winning tap
  json d = app.Dump();
  auto drawnOver = [](const json& dump) {
    std::vector<std::string> drawn;
    for (const json* o : FindAll(dump, "WinCanvas/"))
      if (const json* image = FindComponent(*o, "Image");
          image && (*o)["activeInHierarchy"].get<bool>() && (*image)["color"][3].get<double>() > 0)
        drawn.push_back((*o)["path"].get<std::string>());
    return drawn;
  };
  ASSERT_TRUE(Active(d, "WinCanvas"));
  EXPECT_TRUE(Active(d, CurrentGameName(d))) << "the board stays on screen";
  EXPECT_EQ(drawnOver(d), std::vector<std::string>{}) << "the board is dimmed at once";
  Shot(app, "win_reveal_board.png");

  app.Must("wait 0.5");
  d = app.Dump();
  EXPECT_TRUE(Active(d, "WinUI"));
  EXPECT_FALSE(drawnOver(d).empty());
  ASSERT_NE(FindComponent(*FindObject(d, "WinContinue"), "Button"), nullptr);
  const json waiting = *FindComponent(*FindObject(d, "WinContinue"), "Button");
  EXPECT_FALSE(waiting["interactable"].get<bool>()) << "still ignoring taps";
  app.Must("wait 0.6");
  d = app.Dump();
  const json* ready = FindComponent(*FindObject(d, "WinContinue"), "Button");
  ASSERT_NE(ready, nullptr);
  EXPECT_TRUE((*ready)["interactable"].get<bool>());
  EXPECT_EQ(waiting["tint"], (*ready)["tint"]) << "Continue looked disabled while it waited";
  app.Must("tap-on WinContinue");
  EXPECT_EQ(app.Quit(), 0);
}

TEST(ShellE2E, AQuickDoubleTapOnTheFailScreenLeavesTheLockedNoticeShowing) {
  TempFolder prefs;
  AutomationClient app(prefs.Path());
  app.Must("tap-on StoryIntroStart");
  app.Must("tap-on LockPick");
  app.Must("tap-on Impossible");
  app.Must("wait 61");  // the countdown runs out
  ASSERT_TRUE(Active(app.Dump(), "FailCanvas"));
  // The first tap lands on the fail screen's button, the second where it was.
  const json at = app.Must("tap-on FailContinue");
  const std::string spot =
      "tap " + std::to_string(at["x"].get<double>()) + " " + std::to_string(at["y"].get<double>());
  app.Must(spot);
  json d = app.Dump();
  EXPECT_TRUE(Active(d, "LockedCanvas"));
  EXPECT_EQ(d["prefs"]["ints"].value("fistStartPrefs", 0), 1);
  // The back key waits as the button does; a later tap on the old spot hits no button.
  app.Must("key Escape");
  EXPECT_TRUE(Active(app.Dump(), "LockedCanvas"));
  app.Must("wait 0.5");
  app.Must(spot);
  EXPECT_TRUE(Active(app.Dump(), "LockedCanvas"));
  app.Must("key Escape");
  d = app.Dump();
  EXPECT_FALSE(Active(d, "LockedCanvas"));
  EXPECT_TRUE(Active(d, "MainCanvas"));
  EXPECT_EQ(app.Quit(), 0);
}

TEST(ShellE2E, ALockPickWinLandingAfterTheTimeRanOutIsNotCounted) {
  // The last tap comes with a fifth of a second left; its slide takes half a second, so the time
  // runs out first and the win the game reports at the slide's end comes too late.
  TempFolder prefs;
  AutomationClient app(prefs.Path(), 3);
  app.Must("tap-on StoryIntroStart");
  app.Must("tap-on LockPick");
  app.Must("tap-on Impossible");
  app.Must("wait 0.7");  // the start slides
  json d = app.Dump();
  const Lock lock = ReadLock(d);
  std::vector<std::pair<int, int>> taps;  // row, pin
  for (int row = 0; row < 2; ++row) {
    auto solution = lockpick::ShortestSolution(lock.pins, lock.down[row]);
    ASSERT_TRUE(solution.has_value());
    for (int index : *solution)
      taps.emplace_back(row, index);
  }
  ASSERT_FALSE(taps.empty());
  for (size_t i = 0; i + 1 < taps.size(); ++i) {
    TapPin(app, d, taps[i].first, taps[i].second);
    app.Must("wait 0.6");
  }
  d = app.Dump();
  const json* timer = FindComponent(*FindObject(d, "TimeController"), "TimeController");
  ASSERT_NE(timer, nullptr);
  ASSERT_TRUE(timer->value("shouldCount", false));
  const double left = timer->value("currentTime", 0.0);
  ASSERT_GT(left, 1.0);
  app.Must("wait " + std::to_string(left - 0.2));
  TapPin(app, d, taps.back().first, taps.back().second);
  app.Must("wait 0.7");

  d = app.Dump();
  const json* game = FindComponent(*FindObject(d, "LockPickGame"), "LockPickGame");
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->value("HasWon", false)) << "the game did report its win";
  EXPECT_TRUE(Active(d, "FailCanvas"));
  EXPECT_FALSE(Active(d, "WinCanvas"));
  EXPECT_FALSE(Active(d, "GameCanvas"));
  EXPECT_EQ(d["prefs"]["ints"].value("playCount", 0), 0);
  EXPECT_EQ(SavedCounts(d, "LockPick").value("impossibleCount", 0), 0);
  EXPECT_EQ(TextOf(d, "PlayCount"), "0");
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace
}  // namespace tb::e2e
