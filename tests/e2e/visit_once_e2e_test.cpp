// The visit-once game played in the real app from the menu to recorded wins: a returning player
// (six games won) opens it, reads the board from the dump and taps its way through every node.
// The first run walks into a dead end first, sees the hint and starts over with Reset, then undoes
// a move before finishing; a second run is won straight away.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "content/visit_once/visit_once_content.h"
#include "content/visit_once/visit_once_layouts.h"
#include "tests/e2e/automation_client.h"
#include "tests/e2e/game_flow.h"
#include "tests/e2e/visit_once_player.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

std::string LitLine(const VisitOnceBoard& board, const json& d, int a, int b) {
  const std::string base = board.root + "/Board/" + board.layout + "/LitLines/";
  const std::string& ia = board.ids[static_cast<size_t>(a)];
  const std::string& ib = board.ids[static_cast<size_t>(b)];
  return FindObject(d, base + ia + "-" + ib) ? base + ia + "-" + ib : base + ib + "-" + ia;
}

void StartGame(AutomationClient& app) {
  app.Must("tap-on VisitOnce");
  app.Must("tap-on Relax");
  app.Must("frames 2");
}

TEST(VisitOnceE2E, AReturningPlayerResetsADeadEndUndoesAMoveAndWinsTwice) {
  TempFolder prefs;
  const int32_t opened = RecordOf(GameType::VisitOnce).playLimit;
  WritePrefs(prefs.Path(), {{"playCount", opened}, {"fistStartPrefs", 1}, {"Story", 1}});
  AutomationClient app(prefs.Path(), 4);
  ASSERT_TRUE(app.Running());
  app.Must("frames 2");
  app.Must("expect VisitOnce enabled true");  // the play limit opens it
  StartGame(app);

  json d = app.Dump();
  const VisitOnceBoard board = ReadVisitOnceBoard(d);
  SCOPED_TRACE("layout " + board.layout);
  ASSERT_EQ(board.walk.size(), 1u) << "a run starts at the start node";
  ASSERT_EQ(board.counter + 1, static_cast<int>(board.ids.size()));
  app.Must("expect VisitOnceGame/NoMovesHint active false");

  // Into a dead end: the lines light up behind the marker and the hint points at Reset.
  const std::vector<int> dead = visitonce::FindDeadEnd(board.graph);
  ASSERT_GE(dead.size(), 2u) << "this layout has a dead end to show";
  for (size_t k = 1; k < dead.size(); ++k) {
    app.Must("expect VisitOnceGame/NoMovesHint active false");
    TapVisitOnceNode(app, d, board.paths[static_cast<size_t>(dead[k])]);
    app.Must("expect " + LitLine(board, d, dead[k - 1], dead[k]) + " active true");
  }
  app.Must("expect VisitOnceGame/NoMovesHint active true");
  app.Must("expect WinCanvas active false");
  Shot(app, "visit_once_stuck.png");
  // The marker has left the start, and the start still looks unlike every other visited dot.
  d = app.Dump();
  auto litLook = [&](int node) {
    const json* on = FindObject(d, board.paths[static_cast<size_t>(node)] + "/On");
    const json* image = on ? FindComponent(*on, "Image") : nullptr;
    EXPECT_TRUE(on && (*on)["activeInHierarchy"].get<bool>()) << node;
    return image ? (*image)["sprite"].get<std::string>() : std::string();
  };
  for (size_t k = 1; k < dead.size(); ++k)
    EXPECT_NE(litLook(dead[0]), litLook(dead[k])) << "the start looks like a walked dot";
  app.Must("tap-on VisitOnceGame/Reset");
  app.Must("expect VisitOnceGame/NoMovesHint active false");
  for (size_t k = 1; k < dead.size(); ++k) {
    app.Must("expect " + LitLine(board, d, dead[k - 1], dead[k]) + " active false");
    app.Must("expect " + board.paths[static_cast<size_t>(dead[k])] + "/Off active true");
  }

  // A way through, with one step taken back on the way.
  const std::vector<int> way = VisitOnceWay(board);
  ASSERT_EQ(static_cast<int>(way.size()), board.counter);
  TapVisitOnceNode(app, d, board.paths[static_cast<size_t>(way[0])]);
  TapVisitOnceNode(app, d, board.paths[static_cast<size_t>(way[1])]);
  app.Must("tap-on VisitOnceGame/Undo");
  app.Must("expect " + LitLine(board, d, way[0], way[1]) + " active false");
  app.Must("expect " + board.paths[static_cast<size_t>(way[1])] + "/On active false");
  for (size_t k = 1; k < way.size(); ++k) {
    app.Must("expect WinCanvas active false");
    TapVisitOnceNode(app, d, board.paths[static_cast<size_t>(way[k])]);
  }
  app.Must("expect WinCanvas active true");
  d = app.Dump();
  const VisitOnceBoard done = ReadVisitOnceBoard(d);
  EXPECT_TRUE(done.won);
  EXPECT_EQ(done.walk.size(), board.ids.size());
  EXPECT_EQ(SavedCounts(d, "VisitOnce").value("relaxCount", -1), 1);
  EXPECT_EQ(d["prefs"]["ints"].value("playCount", 0), opened + 1);

  // Taps on the board under the win layer change nothing.
  TapVisitOnceNode(app, d, board.paths[static_cast<size_t>(board.graph.start)]);
  app.Must("expect prefs pref:playCount " + std::to_string(opened + 1));

  app.Must("wait 1.2");  // the win screen's reveal
  app.Must("tap-on WinContinue");
  app.Must("frames 2");
  app.Must("expect VisitOnceGame exists false");

  // Again, at another difficulty: the next start plays the next band of layouts.
  app.Must("tap-on VisitOnce");
  app.Must("tap-on Hard");
  app.Must("frames 2");
  EXPECT_EQ(ReadVisitOnceBoard(app.Dump()).root, "VisitOnceGame2");
  WinVisitOnce(app);
  app.Must("expect prefs pref:playCount " + std::to_string(opened + 2));
  EXPECT_EQ(SavedCounts(app.Dump(), "VisitOnce").value("hardCount", -1), 1);
  EXPECT_EQ(app.Quit(), 0);
}

// With TB_E2E_SCREENSHOTS=DIR: every layout at its start, half way and solved, for a person to
// look at. Each start plays the next layout, so one run opens each in turn.
TEST(VisitOnceE2E, ScreenshotsOfEveryLayout) {
  const char* keep = std::getenv("TB_E2E_SCREENSHOTS");
  if (!keep)
    GTEST_SKIP() << "set TB_E2E_SCREENSHOTS=DIR to take them";
  const std::vector<VisitOnceLayout> layouts = LoadVisitOnceLayouts(VisitOnceLayoutsFolder());
  std::set<std::string> seen;
  TempFolder prefs;
  WritePrefs(prefs.Path(), {{"playCount", RecordOf(GameType::VisitOnce).playLimit},
                            {"fistStartPrefs", 1},
                            {"Story", 1}});
  AutomationClient app(prefs.Path(), 1);
  app.Must("frames 2");
  for (size_t level = 0; level < layouts.size(); ++level) {
    StartGame(app);
    const json d = app.Dump();
    const VisitOnceBoard board = ReadVisitOnceBoard(d);
    EXPECT_EQ(board.layout, layouts[level].name);
    seen.insert(board.layout);
    const std::string base =
        (std::filesystem::path(keep) / ("visit_once_" + board.layout)).string();
    app.Must("screenshot " + base + "_start.png");
    const std::vector<int> way = VisitOnceWay(board);
    for (size_t k = 0; k < way.size(); ++k) {
      if (k == way.size() / 2)
        app.Must("screenshot " + base + "_mid.png");
      if (k + 1 == way.size())
        app.Must("screenshot " + base + "_last.png");
      TapVisitOnceNode(app, d, board.paths[static_cast<size_t>(way[k])]);
    }
    app.Must("screenshot " + base + "_solved.png");
    app.Must("wait 1.2");  // the win screen's reveal
    app.Must("tap-on WinContinue");
    app.Must("frames 2");
  }
  app.Quit();
  EXPECT_EQ(seen.size(), layouts.size());
}

}  // namespace
}  // namespace tb::e2e
