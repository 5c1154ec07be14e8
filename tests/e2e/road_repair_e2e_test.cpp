// The road repair game played in the real app from the menu to a recorded win: the player reads
// every tile's picture and angle from the dump, as the screen shows them, asks the solver for the
// fewest taps and turns the tiles with real taps, several at once, until the road reaches the flag;
// once on a portrait phone and once on a landscape one, where the board lies turned across it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/automation_client.h"
#include "tests/e2e/game_flow.h"
#include "tests/e2e/road_repair_player.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

TEST(RoadRepairE2E, FromTheMenuToARecordedWinThroughRealTaps) {
  for (int seed : {4, 9}) {
    const std::string size = seed == 4 ? "390x844" : "844x390";
    SCOPED_TRACE("seed " + std::to_string(seed) + " at " + size);
    TempFolder prefs;
    // A player with the wins behind them that open the game, all at Memory.
    const int32_t opened = RecordOf(GameType::RoadRepair).playLimit;
    WritePrefs(prefs.Path(), {{"playCount", opened}, {"fistStartPrefs", 1}},
               {{"Memory", "{\"relaxCount\":" + std::to_string(opened) +
                               ",\"hardCount\":0,\"impossibleCount\":0}"}});
    AutomationClient app(prefs.Path(), seed, {"--size", size});
    ASSERT_TRUE(app.Running());
    app.Must("tap-on StoryIntroStart");
    app.Must("frames 2");
    app.Must("tap-on RoadRepair");
    app.Must("tap-on Relax");
    app.Must("frames 2");

    WinRoadRepair(app, [&](const char* moment) {
      app.Must("screenshot " +
               (prefs.Path() / (std::string("road_repair_") + moment + ".png")).string());
    });
    app.Must("screenshot " + (prefs.Path() / "road_repair_solved.png").string());

    app.Must("wait 1.5");  // the win screen's reveal
    json d = app.Dump();
    const json* win = FindObject(d, "WinCanvas");
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->value("activeInHierarchy", false));
    const json& texts = d["prefs"]["texts"];
    ASSERT_TRUE(texts.contains("RoadRepair")) << d["prefs"].dump();
    const json counts = SavedCounts(d, "RoadRepair");
    EXPECT_EQ(counts.value("relaxCount", -1), 1);
    EXPECT_EQ(counts.value("hardCount", -1), 0);
    EXPECT_EQ(counts.value("impossibleCount", -1), 0);
    EXPECT_EQ(d["prefs"]["ints"].value("playCount", 0), opened + 1);

    app.Must("tap-on WinContinue");
    app.Must("frames 2");
    d = app.Dump();
    EXPECT_EQ(FindObject(d, "RoadRepairGame"), nullptr) << "the game is gone after the win";
    EXPECT_EQ(app.Quit(), 0);

    // Screenshots of one run for a person to look at, when asked for.
    if (const char* keep = std::getenv("TB_E2E_SCREENSHOTS"); keep && seed == 4) {
      for (const char* name :
           {"road_repair_start.png", "road_repair_mid.png", "road_repair_solved.png"})
        std::filesystem::copy_file(prefs.Path() / name, std::filesystem::path(keep) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
  }
}

}  // namespace
}  // namespace tb::e2e
