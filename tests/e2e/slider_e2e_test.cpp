// The slider played in the real app from the menu to recorded wins: a returning player (the play
// limit's games won) opens it, and each start of the game shows the next layout of the rotation.
// The player reads the blocks from the dump, plans the fewest moves and drags with real presses,
// pointer moves and releases. After each win, dragging on does nothing more. The first two
// layouts are played on every run (a few seconds); with TB_E2E_SCREENSHOTS set, every layout is
// played and shot at its start, half way and solved. (The level checker proves every layout
// solvable, and the shipped-template test that the scene is built as the layout says.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/automation_client.h"
#include "tests/e2e/game_flow.h"
#include "tests/e2e/slider_player.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

TEST(SliderE2E, AReturningPlayerSolvesTheLayoutsInTurnWithRealDrags) {
  const std::vector<SliderLayout> layouts = LoadSliderLayouts(SliderLayoutsFolder());
  ASSERT_GE(layouts.size(), 2u);
  const char* keep = std::getenv("TB_E2E_SCREENSHOTS");
  const size_t played = keep ? layouts.size() : 2;
  TempFolder prefs;
  const int32_t opened = RecordOf(GameType::Slider).playLimit;
  WritePrefs(prefs.Path(), {{"playCount", opened}, {"fistStartPrefs", 1}, {"Story", 1}});
  AutomationClient app(prefs.Path(), 4);
  ASSERT_TRUE(app.Running());
  app.Must("frames 2");
  app.Must("expect Slider enabled true");  // the play limit opens it
  app.Must("expect SliderFace/ComingSoon exists false");

  for (size_t i = 0; i < played; ++i) {
    const SliderLayout& layout = layouts[i];
    SCOPED_TRACE(layout.name);
    app.Must("tap-on Slider");
    app.Must("tap-on Relax");
    app.Must("frames 2");
    auto shot = [&](const std::string& moment) {
      if (keep)
        app.Must("screenshot " + (std::filesystem::path(keep) /
                                  ("slider_" + std::to_string(i + 1) + "_" + moment + ".png"))
                                     .string());
    };
    shot("start");

    SliderOnScreen s = ReadSlider(app.Dump(), layouts);
    ASSERT_TRUE(s.found);
    EXPECT_EQ(s.layoutName, layout.name) << "the rotation shows the layouts in order";
    EXPECT_EQ(s.root, SliderTemplateName(i));
    EXPECT_EQ(s.at, StartPositions(layout.board));
    EXPECT_GE(s.pixelsPerCell, 120) << "every cell is a comfortable touch target";
    const SliderSolution plan = PlanSlider(s);
    ASSERT_TRUE(plan.solvable) << plan.problem;

    for (size_t m = 0; m < plan.plan.size(); ++m) {
      SCOPED_TRACE("move " + std::to_string(m + 1) + " of " + std::to_string(plan.plan.size()));
      app.Must("expect WinCanvas active false");
      DragMove(app, s, plan.plan[m]);
      if (m + 1 == plan.plan.size() / 2) {
        // Half way the screen agrees with the plan, and the released block is let go.
        const SliderOnScreen now = ReadSlider(app.Dump(), layouts);
        ASSERT_TRUE(now.found);
        ASSERT_EQ(now.at, s.at);
        EXPECT_EQ(now.held, "");
        EXPECT_FALSE(now.won);
        shot("mid");
      }
    }

    // The main block stands at the door: the win is recorded and saved once.
    app.Must("expect WinCanvas active true");
    shot("solved");
    json d = app.Dump();
    s = ReadSlider(d, layouts);
    EXPECT_TRUE(s.won);
    EXPECT_TRUE(SliderSolved(layout.board, s.at));
    const int wins = static_cast<int>(i) + 1;
    EXPECT_EQ(SavedCounts(d, "Slider").value("relaxCount", -1), wins);
    EXPECT_EQ(d["prefs"]["ints"].value("playCount", 0), opened + wins);

    // Under the win screen the board takes no more drags: the main block stays, no second win.
    const int main = layout.board.mainBlock;
    SliderMove away{main, {OppositeSide(layout.board.exitSide)}};
    DragMove(app, s, away);
    d = app.Dump();
    EXPECT_TRUE(SliderSolved(layout.board, ReadSlider(d, layouts).at)) << "the main block moved";
    EXPECT_EQ(SavedCounts(d, "Slider").value("relaxCount", -1), wins);
    EXPECT_EQ(d["prefs"]["ints"].value("playCount", 0), opened + wins);

    app.Must("wait 1.5");  // the win screen's reveal
    app.Must("tap-on WinContinue");
    app.Must("frames 2");
    EXPECT_EQ(FindObject(app.Dump(), SliderTemplateName(i)), nullptr) << "the game is gone";
  }
  EXPECT_EQ(app.Quit(), 0);
}

// On a landscape phone a board taller than wide lies across the screen: the finger's drags still
// move the blocks the way they go on the board, and every block keeps a touch size.
TEST(SliderE2E, ATallBoardLyingAcrossALandscapePhoneIsWonWithRealDrags) {
  const std::vector<SliderLayout> layouts = LoadSliderLayouts(SliderLayoutsFolder());
  ASSERT_GT(layouts[0].board.height, layouts[0].board.width) << "the first board stands tall";
  TempFolder prefs;
  WritePrefs(
      prefs.Path(),
      {{"playCount", RecordOf(GameType::Slider).playLimit}, {"fistStartPrefs", 1}, {"Story", 1}});
  AutomationClient app(prefs.Path(), 4, {"--size", "640x360"});
  ASSERT_TRUE(app.Running());
  app.Must("frames 2");
  app.Must("tap-on Slider");
  app.Must("tap-on Relax");
  app.Must("frames 2");
  const json d = app.Dump();
  const SliderOnScreen s = ReadSlider(d, layouts);
  ASSERT_TRUE(s.found);
  EXPECT_NEAR(s.cellAlongX.x, 0, 0.5) << "the board's rows run up the screen";
  EXPECT_GE(s.pixelsPerCell * 0.95, 48) << "a block keeps 48 px where it touches another";
  WinSlider(app);
  EXPECT_EQ(SavedCounts(app.Dump(), "Slider").value("relaxCount", -1), 1);
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace
}  // namespace tb::e2e
