// The hint button in the real app: a player who taps Hint and does what it shows, tap after tap,
// opens the lock; each hint costs ten seconds of the Hard countdown as it shows (the "-10 s"
// flash) and is free at Relax, it moves nothing itself, it goes away with the next move, and the
// win screen says how many hints the run took while the win counts as any other.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/e2e/automation_client.h"
#include "tests/e2e/game_flow.h"
#include "tests/e2e/labyrinth_player.h"
#include "tests/e2e/lock_pick_player.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

const json& Hints(const json& dump) {
  static const json none = json::object();
  const json* canvas = FindObject(dump, "GameCanvas");
  const json* hints = canvas ? FindComponent(*canvas, "HintController") : nullptr;
  return hints ? *hints : none;
}

double TimeLeft(const json& dump) {
  const json* timer = FindObject(dump, "TimeController");
  const json* c = timer ? FindComponent(*timer, "TimeController") : nullptr;
  return c ? c->value("currentTime", -1.0) : -1.0;
}

// Taps the bulb, then lets frames pass until the answer, worked out on a side task, shows. The
// work takes milliseconds; the bound only keeps a broken build from hanging the suite.
json AskForHint(AutomationClient& app) {
  app.Must("tap-on Hint");
  for (int frame = 0; frame < 20000; ++frame) {
    json d = app.Dump();
    if (Hints(d).value("showing", false) && !Hints(d).value("thinking", true))
      return d;
    app.Must("frames 1");
  }
  ADD_FAILURE() << "the hint never showed";
  return app.Dump();
}

// From the menu to an open lock by hints alone; returns the hints taken.
int PlayByHints(AutomationClient& app, const char* difficulty) {
  app.Must("tap-on LockPick");
  app.Must(std::string("tap-on ") + difficulty);
  app.Must("wait 0.7");  // the start slides
  const bool hard = std::string(difficulty) != "Relax";
  int hints = 0;
  for (json d = app.Dump(); !ReadLock(d).hasWon && hints < 40;) {
    const Lock before = ReadLock(d);
    const double timeBefore = TimeLeft(d);
    d = AskForHint(app);
    if (++hints == 1)
      Shot(app, std::string("hint_") + difficulty + ".png");
    const json hint = Hints(d);  // a copy: d is read again below
    // It moves nothing itself: the pins are as they were.
    const Lock shown = ReadLock(d);
    EXPECT_EQ(shown.down[0], before.down[0]);
    EXPECT_EQ(shown.down[1], before.down[1]);
    EXPECT_EQ(hint.value("penaltyFlash", false), hard);
    EXPECT_EQ(Active(d, "HintPenalty"), hard);
    if (hard) {
      const double paid = timeBefore - TimeLeft(d);
      EXPECT_GE(paid, 10.0);
      EXPECT_LT(paid, 10.5);  // ten seconds, and the few frames the answer took
    }
    EXPECT_EQ(hint.value("line", ""), "Tap the circled pin");
    EXPECT_EQ(hint["marks"].size(), 1u);
    const std::vector<int> what = hint["what"].get<std::vector<int>>();
    if (what.size() != 2) {
      ADD_FAILURE() << hint.dump();
      break;
    }
    // Asking again while it shows changes nothing and costs nothing.
    const double timeShown = TimeLeft(d);
    app.Must("tap-on Hint");
    d = app.Dump();
    EXPECT_EQ(Hints(d)["what"], hint["what"]);
    EXPECT_NEAR(TimeLeft(d), timeShown, hard ? 0.1 : 1e-6);

    TapPin(app, d, what[0], what[1]);
    d = app.Dump();
    EXPECT_FALSE(Hints(d).value("showing", true)) << "the move takes the hint away";
    app.Must("wait 0.6");  // the slides end and the pins unlock
    d = app.Dump();
  }
  return hints;
}

TEST(HintE2E, FollowingHintsAtHardOpensTheLockEachCostingTenSecondsAndTheWinCountsThem) {
  TempFolder prefs;
  MarkHowToSeen(prefs.Path());
  AutomationClient app(prefs.Path(), 3);
  ASSERT_TRUE(app.Running());
  app.Must("tap-on StoryIntroStart");
  app.Must("frames 2");
  const int hints = PlayByHints(app, "Hard");
  EXPECT_GT(hints, 0);
  app.Must("wait 1.5");  // the win screen's reveal
  Shot(app, "hint_win.png");
  json d = app.Dump();
  ASSERT_TRUE(Active(d, "WinCanvas"));
  EXPECT_EQ(TextOf(d, "WinCanvas/WinUI/Panel/Hints"),
            "with " + std::to_string(hints) + (hints == 1 ? " hint" : " hints"));
  EXPECT_EQ(SavedCounts(d, "LockPick").value("hardCount", -1), 1) << "a win with hints counts";
  EXPECT_EQ(d["prefs"]["ints"].value("playCount", 0), 1);
  EXPECT_EQ(app.Quit(), 0);
}

TEST(HintE2E, AtRelaxHintsAreFreeAndAWinWithoutHintsSaysNothingOfThem) {
  TempFolder prefs;
  MarkHowToSeen(prefs.Path());
  AutomationClient app(prefs.Path(), 11);
  ASSERT_TRUE(app.Running());
  app.Must("tap-on StoryIntroStart");
  app.Must("frames 2");
  const int hints = PlayByHints(app, "Relax");
  EXPECT_GT(hints, 0);
  app.Must("wait 1.5");
  json d = app.Dump();
  EXPECT_EQ(TextOf(d, "WinCanvas/WinUI/Panel/Hints"),
            "with " + std::to_string(hints) + (hints == 1 ? " hint" : " hints"));
  app.Must("tap-on WinContinue");
  app.Must("wait 0.5");
  app.Must("tap-on LockedOk");
  app.Must("frames 2");

  // The next run starts with no hints counted: won by the player alone, the screen is silent.
  app.Must("tap-on LockPick");
  app.Must("tap-on Relax");
  WinLockPick(app);
  app.Must("wait 1.5");
  d = app.Dump();
  ASSERT_TRUE(Active(d, "WinCanvas"));
  EXPECT_EQ(TextOf(d, "WinCanvas/WinUI/Panel/Hints"), "");
  EXPECT_EQ(SavedCounts(d, "LockPick").value("relaxCount", -1), 2);
  EXPECT_EQ(app.Quit(), 0);
}

// Holds the hinted control for the whole frames that turn the maze to its next quarter, as a
// player does.
float ToNextQuarter(float angle, int dir) {
  float within = std::fmod(angle, 90.0f);
  within = within < 0 ? within + 90 : within;
  const float left = dir > 0 ? 90 - within : within;
  return left < 0.5f ? left + 90 : std::ceil(left);
}

// The first maze, from the rings lined up by real drags to the ball in the exit by holding only
// the control each hint circles: on a worker, and in slices across frames as in the browser.
TEST(HintE2E, FollowingHintsRollsTheBallOutOfTheMazeThroughItsControls) {
  const std::vector<MazeLayout> mazes = LoadMazes(MazesFolder());
  ASSERT_FALSE(mazes.empty());
  for (const bool slices : {false, true}) {
    SCOPED_TRACE(slices ? "in slices" : "on a worker");
    TempFolder prefs;
    WritePrefs(prefs.Path(), {{"playCount", RecordOf(GameType::Labyrinth).playLimit},
                              {"fistStartPrefs", 1},
                              {"Story", 1}});
    AutomationClient app(
        prefs.Path(), 5,
        slices ? std::vector<std::string>{"--work-in-slices"} : std::vector<std::string>{});
    ASSERT_TRUE(app.Running());
    app.Must("frames 2");
    app.Must("tap-on Labyrinth");
    app.Must("tap-on Relax");
    app.Must("frames 2");
    AlignRings(app);
    LabyrinthView v = ReadLabyrinth(app.Dump());
    ASSERT_EQ(v.mazeName, mazes.front().name);
    const Controls controls = FindControls(app.Dump());
    int hints = 0;
    for (v = WaitForRest(app); v.ballActive && hints < 30; v = WaitForRest(app)) {
      // The maze's states found in the background (the ball rolled to the exit there too) touch
      // nothing of the game being played.
      ASSERT_FALSE(Active(app.Dump(), "WinCanvas")) << "won with the ball still in the maze";
      const json d = AskForHint(app);
      ++hints;
      const json hint = Hints(d);
      EXPECT_EQ(hint.value("slices", -1) > 0, slices);
      EXPECT_EQ(hint.value("line", ""), "Hold the circled button");
      const int dir = hint.value("direction", 0);
      ASSERT_TRUE(dir == 1 || dir == -1) << hint.dump();
      ASSERT_EQ(hint["marks"].size(), 1u);
      // The circled control is the one named: its mark sits on it.
      const auto [x, y] = dir > 0 ? controls.left : controls.right;
      const auto [ox, oy] = dir > 0 ? controls.right : controls.left;
      const double mx = hint["marks"][0][0].get<double>(), my = hint["marks"][0][1].get<double>();
      EXPECT_LT(std::hypot(mx - x, my - y), std::hypot(mx - ox, my - oy));
      const LabyrinthView shown = ReadLabyrinth(d);
      EXPECT_EQ(shown.mazeAngle, v.mazeAngle) << "a hint turns nothing itself";
      HoldControl(app, controls, dir, ToNextQuarter(v.mazeAngle, dir), v.speed);
      EXPECT_FALSE(Hints(app.Dump()).value("showing", true)) << "the hold takes the hint away";
    }
    EXPECT_FALSE(v.ballActive) << "the hints never brought the ball out";
    // The checker's way out of the first maze is seven quarter turns; a hint a turn.
    EXPECT_LE(hints, 7);
    app.Must("wait 1.5");
    const json d = app.Dump();
    ASSERT_TRUE(Active(d, "WinCanvas"));
    EXPECT_EQ(TextOf(d, "WinCanvas/WinUI/Panel/Hints"),
              "with " + std::to_string(hints) + (hints == 1 ? " hint" : " hints"));
    EXPECT_EQ(app.Quit(), 0);
  }
}

}  // namespace
}  // namespace tb::e2e
