// The labyrinth played in the real app from the menu to recorded wins: a returning player with
// the wins its play limit asks opens it, and each start shows the next maze of the rotation (First
// Steps, Zigzag, Dead Ends). For each the player drags the rings into line with real presses and
// moves, then holds the turning controls until the ball rolls into the exit; the win is counted and
// saved. With TB_E2E_SCREENSHOTS set, every maze is shot at the rings, its start, mid-play and
// solved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "tests/e2e/automation_client.h"
#include "tests/e2e/game_flow.h"
#include "tests/e2e/labyrinth_player.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

// The last maze, reached by closing the others, is won through the controls on a portrait and
// a landscape phone.
TEST(LabyrinthE2E, TheLastMazeIsWonOnPhoneScreens) {
  const std::vector<MazeLayout> mazes = LoadMazes(MazesFolder());
  ASSERT_GE(mazes.size(), 30u);
  for (const char* size : {"360x640", "844x390"}) {
    SCOPED_TRACE(size);
    TempFolder prefs;
    WritePrefs(prefs.Path(), {{"playCount", RecordOf(GameType::Labyrinth).playLimit},
                              {"fistStartPrefs", 1},
                              {"Story", 1}});
    AutomationClient app(prefs.Path(), 4, {"--size", size});
    app.Must("frames 2");
    for (size_t i = 0; i + 1 < mazes.size(); ++i) {
      app.Must("tap-on Labyrinth");
      app.Must("tap-on Relax");
      app.Must("frames 2");
      app.Must("tap-on GameCanvas/Bar/Close");
      app.Must("frames 2");
    }
    app.Must("tap-on Labyrinth");
    app.Must("tap-on Relax");
    app.Must("frames 2");
    LabyrinthView v = ReadLabyrinth(app.Dump());
    ASSERT_TRUE(v.found);
    EXPECT_EQ(v.mazeName, mazes.back().name);
    AlignRings(app, [] {});
    v = ReadLabyrinth(app.Dump());
    Shot(app, std::string("labyrinth_last_") + size + ".png");
    SolveMaze(app, RunningMaze(v), [](int) {});
    app.Must("frames 2");
    app.Must("expect WinCanvas active true");
    EXPECT_EQ(app.Quit(), 0);
  }
}

TEST(LabyrinthE2E, AReturningPlayerLinesUpTheRingsAndRollsTheBallOutOfEveryMaze) {
  const std::vector<MazeLayout> mazes = LoadMazes(MazesFolder());
  const GameData& record = RecordOf(GameType::Labyrinth);
  ASSERT_EQ(mazes.size(), record.name.size()) << "one maze a template";
  const int32_t opened = record.playLimit;
  TempFolder prefs;
  WritePrefs(prefs.Path(), {{"playCount", opened}, {"fistStartPrefs", 1}, {"Story", 1}});
  AutomationClient app(prefs.Path(), 6);
  ASSERT_TRUE(app.Running());
  const char* keep = std::getenv("TB_E2E_SCREENSHOTS");
  app.Must("frames 2");
  app.Must("expect Labyrinth enabled true");  // the play limit opens it

  // Every maze with screenshots asked for; else a sample: the first two, one half way and the
  // last, the others started and closed (each start takes the next maze).
  const std::set<size_t> sample = {0, 1, mazes.size() / 2, mazes.size() - 1};
  int wins = 0;
  for (size_t i = 0; i < mazes.size(); ++i) {
    SCOPED_TRACE(mazes[i].title);
    if (!keep && !sample.count(i)) {
      app.Must("tap-on Labyrinth");
      app.Must("tap-on Relax");
      app.Must("frames 2");
      EXPECT_EQ(ReadLabyrinth(app.Dump()).mazeName, mazes[i].name);
      app.Must("tap-on GameCanvas/Bar/Close");
      app.Must("frames 2");
      continue;
    }
    auto shot = [&](const std::string& moment) {
      if (keep)
        app.Must("screenshot " + (std::filesystem::path(keep) /
                                  ("labyrinth_" + std::to_string(i + 1) + "_" + moment + ".png"))
                                     .string());
    };
    app.Must("tap-on Labyrinth");
    app.Must("tap-on Relax");
    app.Must("frames 2");
    shot("rings");

    LabyrinthView v = ReadLabyrinth(app.Dump());
    ASSERT_TRUE(v.found);
    EXPECT_EQ(v.mazeName, mazes[i].name) << "the rotation moves on at each start";
    EXPECT_EQ(v.gameState, 1);
    EXPECT_FALSE(v.ballActive);
    for (float a : v.ringAngles) {
      EXPECT_EQ(a, std::floor(a)) << "start angles are whole degrees";
      EXPECT_LT(a, rings::kStartAngleEnd);
    }

    AlignRings(app, [&] {
      // Lined up, not yet let go: every rim mark lit, the path joined, the rings still showing.
      const LabyrinthView held = ReadLabyrinth(app.Dump());
      EXPECT_TRUE(rings::RingsAligned(held.ringAngles, rings::kAlignTolerance));
      EXPECT_EQ(held.gameState, 1) << "the rings open the maze only on a release";
      for (int r = 1; r < rings::kRingCount; ++r)
        app.Must("expect Rings/Ring" + std::to_string(r) + "/RimMark/Wedge sprite ring_mark_lit");
      if (i == 0)
        shot("rings_aligned");
    });
    v = ReadLabyrinth(app.Dump());
    EXPECT_TRUE(rings::RingsAligned(v.ringAngles, rings::kAlignTolerance));
    EXPECT_NEAR(rings::AngleBetween(v.mazeAngle, 0), 0, 1e-3) << "the maze opens level";
    app.Must("expect LabyrinthCanvas/Rings active false");
    app.Must("expect Controls/Left active true");
    shot("start");
    // The rings hidden, the stage sound and the maze shown with the ball in its start cell,
    // where it waits for the first hold.
    const MazeLayout layout = RunningMaze(v);
    EXPECT_TRUE(layout.CellAt(BallInMaze(v)) == layout.start);
    EXPECT_TRUE(v.ballWaits);
    app.Must("frames 60");
    EXPECT_EQ(ReadLabyrinth(app.Dump()).ballWorld, v.ballWorld) << "the ball rolled untouched";

    const float startAngle = v.mazeAngle;
    const int moves = SolveMaze(app, layout, [&](int played) {
      if (played != 1)
        return;
      // Holding a control turned the maze onto a quarter.
      const LabyrinthView now = ReadLabyrinth(app.Dump());
      EXPECT_GE(maze::QuarterOf(now.mazeAngle), 0) << now.mazeAngle;
      EXPECT_NE(now.mazeAngle, startAngle);
      shot("mid");
      app.Must("expect WinCanvas active false");
    });
    EXPECT_GT(moves, 1);
    app.Must("frames 2");
    shot("solved");
    app.Must("expect WinCanvas active true");
    v = ReadLabyrinth(app.Dump());
    EXPECT_FALSE(v.ballActive) << "the ball hides in the exit";
    const json d = app.Dump();
    const json counts = SavedCounts(d, "Labyrinth");
    ++wins;
    EXPECT_EQ(counts.value("relaxCount", -1), wins);
    EXPECT_EQ(counts.value("hardCount", -1), 0);
    EXPECT_EQ(d["prefs"]["ints"].value("playCount", 0), opened + wins);

    app.Must("wait 1.5");  // the win screen's reveal
    app.Must("tap-on WinContinue");
    app.Must("frames 2");
    EXPECT_FALSE(ReadLabyrinth(app.Dump()).found) << "the game is gone";
  }
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace
}  // namespace tb::e2e
