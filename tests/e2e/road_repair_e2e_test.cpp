// The road repair game played in the real app from the menu to a recorded win: the player reads
// every tile's picture and angle from the dump, as the screen shows them, asks the solver for the
// fewest taps and turns the tiles with real taps, several at once, until the road reaches the flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "games/road_repair/road_repair_rules.h"
#include "games/road_repair/road_repair_solver.h"
#include "tests/e2e/automation_client.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

std::string TilePath(int k) {
  return "RoadRepairGame/Board/Tile" + std::to_string(k);
}

// What the screen shows of the board: each tile's kind (its picture), its quarter turns (its
// angle) and where to tap it; and what the game itself says of each tile.
struct Board {
  road::StartBoard tiles{};
  std::vector<std::pair<double, double>> centres;
  road::BoardSides sides{};  // as the game holds them
  std::vector<bool> onRoad;
  int startTile = -1, endTile = -1;
  bool roadWon = false;
};

Board Read(const json& d) {
  Board b;
  const json* root = FindObject(d, "RoadRepairGame");
  const json* game = root ? FindComponent(*root, "RoadRepairController") : nullptr;
  if (!game) {
    ADD_FAILURE() << "no RoadRepairGame with its controller";
    return b;
  }
  b.startTile = (*game)["startRow"].get<int>();
  b.endTile = (*game)["endRow"].get<int>();
  b.roadWon = (*game)["roadWon"].get<bool>();
  for (int k = 0; k < road::kTileCount; ++k) {
    const json* tile = FindObject(d, TilePath(k));
    const json* image = tile ? FindComponent(*tile, "Image") : nullptr;
    const json* rect = tile ? FindComponent(*tile, "RectTransform") : nullptr;
    const json* item = tile ? FindComponent(*tile, "RoadRepairItem") : nullptr;
    if (!image || !rect || !item) {
      ADD_FAILURE() << "no " << TilePath(k) << " with an image, a rectangle and an item";
      return b;
    }
    const std::string sprite = (*image)["sprite"].get<std::string>();
    EXPECT_TRUE(sprite == "tile_straight" || sprite == "tile_corner") << sprite;
    const float angle = (*rect)["rect"]["localEulerAngles"].get<float>();
    b.tiles[static_cast<size_t>(k)] = {
        sprite == "tile_straight" ? road::TileKind::Straight : road::TileKind::Curve,
        road::QuarterTurnsOf(angle)};
    b.centres.push_back(ScreenCentre(*tile));
    b.sides[static_cast<size_t>(k)] = {(*item)["side1"].get<int>(), (*item)["side2"].get<int>()};
    b.onRoad.push_back((*item)["isActive"].get<bool>());
  }
  return b;
}

// The game's tiles agree with the picture on screen, and its green stretch is the traced road.
void ExpectConsistent(const Board& b) {
  road::BoardSides shown{};
  for (size_t k = 0; k < shown.size(); ++k) {
    shown[k] = road::SidesOf(b.tiles[k].kind, b.tiles[k].turns);
    const road::OpenSides s = b.sides[k];
    EXPECT_TRUE(shown[k].Has(s.side1) && shown[k].Has(s.side2)) << TilePath(static_cast<int>(k));
  }
  const road::RoadTrace trace = road::TraceRoad(shown, b.startTile, b.endTile);
  for (int k = 0; k < road::kTileCount; ++k) {
    const bool expected = std::find(trace.road.begin(), trace.road.end(), k) != trace.road.end();
    EXPECT_EQ(b.onRoad[static_cast<size_t>(k)], expected) << TilePath(k);
  }
}

TEST(RoadRepairE2E, FromTheMenuToARecordedWinThroughRealTaps) {
  for (int seed : {4, 9}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TempFolder prefs;
    // A player with two wins behind them: the game opens at a play count of 2.
    WritePrefs(prefs.Path(), {{"playCount", 2}, {"fistStartPrefs", 1}},
               {{"Memory", "{\"relaxCount\":2,\"hardCount\":0,\"impossibleCount\":0}"}});
    AutomationClient app(prefs.Path(), seed);
    ASSERT_TRUE(app.Running());
    app.Must("tap-on StoryIntroStart");
    app.Must("frames 2");
    app.Must("tap-on RoadRepair");
    app.Must("tap-on Relax");
    app.Must("frames 2");

    Board board = Read(app.Dump());
    ASSERT_EQ(board.centres.size(), size_t{road::kTileCount});
    ExpectConsistent(board);
    ASSERT_FALSE(board.roadWon) << "the deal solved itself: pick another seed";
    app.Must("screenshot " + (prefs.Path() / "road_repair_start.png").string());

    const road::RoadPlan plan = road::CheapestRoad(board.tiles, board.startTile, board.endTile);
    ASSERT_TRUE(plan.found);
    ASSERT_GT(plan.totalTaps, 0);
    std::vector<int> left(plan.taps.begin(), plan.taps.end());

    // Each round taps every tile that still needs turning once, so several turn at the same time;
    // a turn is over within 0.25 s.
    int round = 0;
    while (std::any_of(left.begin(), left.end(), [](int n) { return n > 0; })) {
      ASSERT_LT(++round, 4) << "no tile needs more than three taps";
      const Board before = board;
      std::vector<int> tapped;
      for (int k : plan.road) {
        if (left[static_cast<size_t>(k)] == 0)
          continue;
        const auto [x, y] = board.centres[static_cast<size_t>(k)];
        app.Must("tap " + std::to_string(x) + " " + std::to_string(y));
        --left[static_cast<size_t>(k)];
        tapped.push_back(k);
      }
      const bool last = std::none_of(left.begin(), left.end(), [](int n) { return n > 0; });
      // Mid-play: the last tiles tapped are still shrunk and half turned.
      if (round == 1)
        app.Must("screenshot " + (prefs.Path() / "road_repair_mid.png").string());
      app.Must("wait 0.3");
      board = Read(app.Dump());
      ExpectConsistent(board);
      // Each tapped tile turned one quarter; no other tile moved.
      for (int k = 0; k < road::kTileCount; ++k) {
        const bool wasTapped = std::find(tapped.begin(), tapped.end(), k) != tapped.end();
        EXPECT_EQ(board.tiles[static_cast<size_t>(k)].turns,
                  (before.tiles[static_cast<size_t>(k)].turns + (wasTapped ? 1 : 0)) % 4)
            << TilePath(k);
      }
      EXPECT_EQ(board.roadWon, last);
      app.Must(std::string("expect WinCanvas active ") + (last ? "true" : "false"));
    }
    for (int k : plan.road)
      EXPECT_TRUE(board.onRoad[static_cast<size_t>(k)]) << TilePath(k);
    json d = app.Dump();
    const json* flag = FindObject(d, "RoadRepairGame/EndMarker");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ((*FindComponent(*flag, "Image"))["color"], json::array({0.0, 1.0, 0.0, 1.0}));
    const json* check = FindObject(d, "RoadRepairGame/EndMarker/Solved");
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->value("activeInHierarchy", false));
    app.Must("screenshot " + (prefs.Path() / "road_repair_solved.png").string());

    app.Must("wait 1.5");  // the win screen's reveal
    d = app.Dump();
    const json* win = FindObject(d, "WinCanvas");
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->value("activeInHierarchy", false));
    const json& texts = d["prefs"]["texts"];
    ASSERT_TRUE(texts.contains("RoadRepair")) << d["prefs"].dump();
    const json counts = SavedCounts(d, "RoadRepair");
    EXPECT_EQ(counts.value("relaxCount", -1), 1);
    EXPECT_EQ(counts.value("hardCount", -1), 0);
    EXPECT_EQ(counts.value("impossibleCount", -1), 0);
    EXPECT_EQ(d["prefs"]["ints"].value("playCount", 0), 3);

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
