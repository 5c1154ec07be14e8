// The rotator played in the real app from the menu to a recorded win at each difficulty: a
// returning player (seven games won) opens it, reads the wheel from the dump, plans the fewest
// turns and taps the turn buttons with real taps; at Relax the next start plays the other wheels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/automation_client.h"
#include "tests/e2e/game_flow.h"
#include "tests/e2e/rotator_player.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

std::string RotatorStatusLine(const RotatorWheel& wheel) {
  return std::to_string(wheel.Lit()) + " of " + std::to_string(wheel.on.size()) + " lamps lit";
}

struct DifficultyRun {
  const char* difficulty;
  int diffType;
  const char* setup;
  const char* countKey;
  int seed;
};

TEST(RotatorE2E, AReturningPlayerLightsEveryLampAtEachDifficultyWithRealTaps) {
  const DifficultyRun runs[] = {
      {"Relax", 1, "RelaxWheel", "relaxCount", 3},
      {"Hard", 2, "HardWheel", "hardCount", 5},
      {"Impossible", 3, "ImpossibleWheel", "impossibleCount", 8},
  };
  const char* keep = std::getenv("TB_E2E_SCREENSHOTS");
  for (const DifficultyRun& run : runs) {
    SCOPED_TRACE(run.difficulty);
    TempFolder prefs;
    const int32_t opened = RecordOf(GameType::PatternWheel).playLimit;
    WritePrefs(prefs.Path(), {{"playCount", opened}, {"fistStartPrefs", 1}, {"Story", 1}});
    AutomationClient app(prefs.Path(), run.seed);
    ASSERT_TRUE(app.Running());
    app.Must("frames 2");
    app.Must("expect PatternWheel enabled true");  // the play limit opens it
    app.Must("expect PatternWheelFace/ComingSoon exists false");
    app.Must("tap-on PatternWheel");
    app.Must(std::string("tap-on ") + run.difficulty);
    app.Must("frames 2");
    auto shot = [&](const std::string& moment) {
      if (keep)
        app.Must("screenshot " +
                 (std::filesystem::path(keep) /
                  ("rotator_" + std::string(run.difficulty) + "_" + moment + ".png"))
                     .string());
    };
    shot("start");

    RotatorWheel wheel = ReadRotator(app.Dump());
    ASSERT_TRUE(wheel.found);
    EXPECT_EQ(wheel.game, "RotatorGame") << "a run's first start shows the first wheels";
    EXPECT_EQ(wheel.setup, run.setup);
    EXPECT_EQ(wheel.diffType, run.diffType);
    EXPECT_EQ(wheel.index, 0);
    EXPECT_GE(wheel.on.size(), 5u);
    EXPECT_LT(wheel.Lit(), static_cast<int>(wheel.on.size())) << "starts unsolved";
    ASSERT_GE(wheel.buttons.size(), 4u);
    for (const auto& b : wheel.buttons) {
      EXPECT_NE(b.path.find(run.setup), std::string::npos) << b.path;
      EXPECT_TRUE(b.interactable) << b.path;
    }
    const std::vector<int> plan = PlanRotator(wheel);
    ASSERT_FALSE(plan.empty());

    for (size_t t = 0; t < plan.size(); ++t) {
      SCOPED_TRACE("turn " + std::to_string(t + 1) + " of " + std::to_string(plan.size()));
      app.Must("expect WinCanvas active false");
      if (t == plan.size() / 2) {
        // Mid-turn: every button refuses taps until the turn has landed.
        const RotatorTurnButtonOnScreen* b = wheel.Button(plan[t]);
        ASSERT_NE(b, nullptr);
        app.Must("tap " + std::to_string(b->x) + " " + std::to_string(b->y));
        app.Must("frames 2");
        shot("mid");
        const RotatorWheel turning = ReadRotator(app.Dump());
        EXPECT_EQ(turning.turnState, "turning");
        EXPECT_EQ(
            turning.index,
            rotator::ApplyTurn(wheel.State(), plan[t], static_cast<int>(wheel.on.size())).index);
        EXPECT_EQ(turning.on, wheel.on) << "nothing switches before the turn lands";
        for (const auto& other : turning.buttons)
          EXPECT_FALSE(other.interactable) << other.path;
        app.Must("wait 1");
        wheel.index = turning.index;
        wheel.on[static_cast<size_t>(wheel.index)] = !wheel.on[static_cast<size_t>(wheel.index)];
        app.Must("expect " + LampOnPath(wheel, wheel.index) + " activeSelf " +
                 (wheel.on[static_cast<size_t>(wheel.index)] ? "true" : "false"));
      } else {
        TapTurn(app, wheel, plan[t]);
      }
      if (t + 1 < plan.size())
        app.Must("expect Status text \"" + RotatorStatusLine(wheel) + "\"");
    }
    app.Must("expect WinCanvas active true");
    app.Must("expect Status text \"All lamps lit!\"");
    shot("solved");

    // Recorded: one win at this difficulty under the game's key, and the play count.
    const json d = app.Dump();
    EXPECT_TRUE(ReadRotator(d).hasWon);
    const json counts = SavedCounts(d, "PatternWheel");
    EXPECT_EQ(counts.value(run.countKey, -1), 1) << d["prefs"].dump();
    EXPECT_EQ(counts.value("relaxCount", 0) + counts.value("hardCount", 0) +
                  counts.value("impossibleCount", 0),
              1);
    EXPECT_EQ(d["prefs"]["ints"].value("playCount", 0), opened + 1);

    app.Must("wait 1.2");  // the win screen's reveal
    app.Must("tap-on WinContinue");
    app.Must("frames 2");
    app.Must("expect RotatorGame exists false");  // the game is gone after the win

    if (run.diffType == 1) {
      // The next start of the game brings its other wheels.
      app.Must("tap-on PatternWheel");
      app.Must("tap-on Relax");
      app.Must("frames 2");
      EXPECT_EQ(ReadRotator(app.Dump()).game, "RotatorGameOdd");
      shot("odd_start");
      WinRotator(app);
      app.Must("expect WinCanvas active true");
      shot("odd_solved");
      const json again = app.Dump();
      EXPECT_EQ(SavedCounts(again, "PatternWheel").value("relaxCount", -1), 2);
      EXPECT_EQ(again["prefs"]["ints"].value("playCount", 0), opened + 2);
    }
    EXPECT_EQ(app.Quit(), 0);
  }
}

}  // namespace
}  // namespace tb::e2e
